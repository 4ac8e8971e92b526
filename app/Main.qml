import QtQuick
import QtQuick.Controls.Basic
import Velmora

ApplicationWindow {
    id: window

    width: 1200
    height: 760
    minimumWidth: 900
    minimumHeight: 600
    visible: true
    title: "Velmora"
    color: ThemeManager.backgroundPrimary

    menuBar: AppMenuBar {
        onNewGoal: AppViewModel.requestNewGoal()
        onToggleSidebar: content.sidebarVisible = !content.sidebarVisible
    }

    ContentView {
        id: content
        objectName: "contentView"
        anchors.fill: parent
    }
}
