import QtQuick
import Velmora

// One tab of the finance bar: its symbol and title. A light button: the
// section makes the bar anew on every visit, and a styled control cost
// several times its objects and bindings.
LightButton {
    id: root

    property string title
    property string symbol
    property bool selected: false
    // The width at which the title shows whole, inset 16 on either side.
    readonly property real naturalWidth: icon.implicitWidth + 5 + titleText.implicitWidth + 32

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: {
        if (root.enabled)
            root.clicked()
    }

    Row {
        anchors.centerIn: parent
        spacing: 5
        Icon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.symbol
            size: 11
            weight: root.selected ? Font.DemiBold : Font.Normal
            color: root.selected ? ThemeManager.textPrimary : ThemeManager.textSecondary
        }
        Text {
            id: titleText
            textFormat: Text.PlainText
            objectName: "financeTabTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: ThemeManager.font(12, root.selected ? Font.Medium : Font.Normal)
            color: root.selected ? ThemeManager.textPrimary : ThemeManager.textSecondary
            elide: Text.ElideRight
            width: Math.min(implicitWidth, root.width - 32 - icon.width - 5)
        }
    }
    FocusRing { radius: 12 }
}
