import QtQuick
import Velmora

// The window's root. What lives here survives a theme change (the sidebar's
// visibility, the screen-view log); everything drawn is rebuilt by it.
Item {
    id: root

    property bool sidebarVisible: true
    readonly property Item tree: trees.count > 0 ? trees.itemAt(0) : null

    ContentViewModel {
        id: contentModel
        appViewModel: AppViewModel
    }

    // Keyed on the theme's raw value: a new theme discards the sidebar, the
    // page and their view models and builds them again in the new colours. A
    // font change keeps the key.
    Repeater {
        id: trees
        model: [ThemeManager.themeIdentity]
        delegate: ContentTree {
            width: root.width
            height: root.height
            sidebarVisible: root.sidebarVisible
        }
    }

    // Tab onto a row or chip out of view scrolls it in.
    FocusScroller { scope: root }

    SaveFailedNotice {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        z: 10
    }

    StoreMovedAsideNotice {}

    Component.onCompleted: contentModel.rootShown()
}
