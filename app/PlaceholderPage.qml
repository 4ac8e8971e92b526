import QtQuick
import Velmora

// The page of a destination whose own page is not built yet: its title only.
Item {
    id: page

    readonly property int destination: AppViewModel.selectedDestination
    readonly property string title: AppDestination.titleOf(destination)

    Text {
        textFormat: Text.PlainText
        objectName: "pageTitle"
        x: 32
        y: 28
        text: page.title
        font: ThemeManager.font(28, Font.Bold)
        color: ThemeManager.textPrimary
    }
}
