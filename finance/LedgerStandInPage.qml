import QtQuick
import Velmora

// A ledger tab whose page is not built yet: its title only.
Item {
    id: page

    property string standInTitle

    Text {
        textFormat: Text.PlainText
        objectName: "pageTitle"
        x: 32
        y: 16
        text: page.standInTitle
        font: ThemeManager.font(28, Font.DemiBold)
        color: ThemeManager.textPrimary
    }
}
