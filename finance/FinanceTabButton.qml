import QtQuick
import QtQuick.Controls
import Velmora

// One tab of the finance bar: its symbol and title.
AbstractButton {
    id: root

    property string title
    property string symbol
    property bool selected: false

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: title
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 5
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: root.symbol
                size: 11
                color: root.selected ? ThemeManager.textPrimary : ThemeManager.textSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                font: ThemeManager.font(12, root.selected ? Font.Medium : Font.Normal)
                color: root.selected ? ThemeManager.textPrimary : ThemeManager.textSecondary
                elide: Text.ElideRight
                width: Math.min(implicitWidth, root.width - 32 - 16)
            }
        }
    }
    background: Item {}
    FocusRing { radius: 12 }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
