import QtQuick
import QtQuick.Controls
import Velmora

// The window's own menus: there is no "New Window"; "Velmora" holds "Quit",
// "Goals" holds "New Goal".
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
        enabled: !AppViewModel.showOnboarding || (menu && menu.availableDuringOnboarding)
        contentItem: Text {
            textFormat: Text.PlainText
            text: barItem.text.replace("&", "")
            font: ThemeManager.font(12, Font.Medium)
            color: !barItem.enabled ? ThemeManager.textMuted
                 : barItem.highlighted ? ThemeManager.textPrimary : ThemeManager.textSecondary
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: barItem.highlighted ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
            radius: 4
        }
    }

    // The application's own menu: quitting works whatever is shown.
    AppMenu {
        title: qsTr("&Velmora")
        availableDuringOnboarding: true
        AppAction {
            objectName: "quitAction"
            text: qsTr("Quit")
            shortcut: StandardKey.Quit
            shortcutText: "Ctrl+Q"
            onTriggered: Qt.quit()
        }
    }
    // Nothing behind the first-run flow answers while it is shown.
    AppMenu {
        title: qsTr("&Goals")
        AppAction {
            objectName: "newGoalAction"
            text: qsTr("New Goal")
            shortcut: StandardKey.New
            shortcutText: "Ctrl+N"
            enabled: !AppViewModel.showOnboarding
            onTriggered: bar.newGoal()
        }
    }
    AppMenu {
        title: qsTr("&View")
        AppAction {
            objectName: "toggleSidebarAction"
            text: qsTr("Toggle Sidebar")
            shortcut: "Ctrl+Alt+S"
            shortcutText: "Ctrl+Alt+S"
            enabled: !AppViewModel.showOnboarding
            onTriggered: bar.toggleSidebar()
        }
    }
}
