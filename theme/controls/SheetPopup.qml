import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmora

// A modal sheet: centred over the window, dimming what lies below. The sheet's
// content is built afresh each time it opens, so every presentation starts
// from its initial state, and is destroyed when it closes.
Popup {
    id: root

    property Component sheet
    property color surfaceColor: ThemeManager.backgroundSecondary
    property color borderColor: DesignTokens.glassBorder
    readonly property Item sheetItem: loader.item

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
        Behavior on opacity { NumberAnimation { duration: 180 } }
    }

    background: Rectangle {
        radius: 14
        color: root.surfaceColor
        border.color: root.borderColor
        border.width: 1
    }

    contentItem: Loader {
        id: loader
        active: root.visible
        sourceComponent: root.sheet
        clip: true
    }

    enter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 180; easing.type: Easing.OutCubic }
            NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: 260; easing.type: Easing.OutBack; easing.overshoot: 1.1 }
        }
    }
    exit: Transition {
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 140 }
            NumberAnimation { property: "scale"; from: 1; to: 0.97; duration: 140 }
        }
    }
}
