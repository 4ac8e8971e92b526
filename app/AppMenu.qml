import QtQuick
import QtQuick.Controls
import Velmora

// A dark, glassy drop-down for the window's menu bar.
Menu {
    id: menu

    // Still opens while the first-run flow covers the window.
    property bool availableDuringOnboarding: false

    delegate: MenuItem {
        id: item
        implicitWidth: 220
        implicitHeight: 28
        contentItem: Item {
            Text {
                textFormat: Text.PlainText
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: item.text
                font: ThemeManager.font(13, Font.Normal)
                color: item.enabled ? ThemeManager.textPrimary : ThemeManager.textMuted
            }
            Text {
                textFormat: Text.PlainText
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: item.action instanceof AppAction ? item.action.shortcutText : ""
                font: ThemeManager.font(12, Font.Normal)
                color: ThemeManager.textMuted
            }
        }
        background: Rectangle {
            radius: 5
            color: item.highlighted ? Qt.rgba(1, 1, 1, 0.09) : "transparent"
        }
    }

    background: Rectangle {
        implicitWidth: 220
        radius: 8
        color: ThemeManager.backgroundElevated
        border.color: Qt.rgba(1, 1, 1, 0.13)
    }
}
