import QtQuick
import QtQuick.Controls
import Velmora

// The window's own menus: there is no "New Window"; "Goals" holds "New Goal".
MenuBar {
    id: bar

    signal newGoal()
    signal toggleSidebar()

    background: Rectangle {
        implicitHeight: 26
        color: ThemeManager.backgroundSecondary
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Qt.rgba(1, 1, 1, 0.07)
        }
    }

    delegate: MenuBarItem {
        id: barItem
        implicitHeight: 26
        contentItem: Text {
            textFormat: Text.PlainText
            text: barItem.text.replace("&", "")
            font: ThemeManager.font(12, Font.Medium)
            color: barItem.highlighted ? ThemeManager.textPrimary : ThemeManager.textSecondary
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: barItem.highlighted ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
            radius: 4
        }
    }

    AppMenu {
        title: qsTr("&Goals")
        AppAction {
            text: qsTr("New Goal")
            shortcut: StandardKey.New
            shortcutText: "Ctrl+N"
            onTriggered: bar.newGoal()
        }
    }
    AppMenu {
        title: qsTr("&View")
        AppAction {
            text: qsTr("Toggle Sidebar")
            shortcut: "Ctrl+Alt+S"
            shortcutText: "Ctrl+Alt+S"
            onTriggered: bar.toggleSidebar()
        }
    }
}
