import QtQuick
import QtQuick.Controls
import Velmora

ApplicationWindow {
    id: window

    width: 1200
    height: 760
    minimumWidth: 960
    minimumHeight: 600
    visible: true
    title: "Velmora"
    color: ThemeManager.backgroundPrimary
    // The control style draws from the theme itself; the palette themes any
    // control it leaves to Qt's Basic style, and the font is every control's
    // default.
    font: ThemeManager.font(13)
    palette.window: ThemeManager.backgroundPrimary
    palette.windowText: ThemeManager.textPrimary
    palette.base: ThemeManager.backgroundTertiary
    palette.alternateBase: ThemeManager.backgroundSecondary
    palette.text: ThemeManager.textPrimary
    palette.button: ThemeManager.backgroundTertiary
    palette.buttonText: ThemeManager.textPrimary
    palette.brightText: "white"
    palette.highlight: ThemeManager.accentColor
    palette.highlightedText: "white"
    palette.placeholderText: ThemeManager.textMuted
    palette.toolTipBase: ThemeManager.backgroundElevated
    palette.toolTipText: ThemeManager.textPrimary
    palette.light: ThemeManager.backgroundElevated
    palette.midlight: ThemeManager.backgroundTertiary
    palette.mid: ThemeManager.textMuted
    palette.dark: ThemeManager.backgroundSecondary
    palette.shadow: "black"
    palette.link: ThemeManager.accentColor

    menuBar: AppMenuBar {
        onNewGoal: AppViewModel.requestNewGoal()
        onToggleSidebar: content.sidebarVisible = !content.sidebarVisible
    }

    // Without a window manager (pictures, benchmarks) nothing else would
    // make the window the active one.
    Component.onCompleted: requestActivate()

    ContentView {
        id: content
        objectName: "contentView"
        anchors.fill: parent
    }
}
