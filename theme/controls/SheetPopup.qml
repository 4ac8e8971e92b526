import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Velmora

// A modal sheet: centred over the window, dimming what lies below. The sheet's
// content is built afresh each time it opens, so every presentation starts
// from its initial state, and is destroyed when it closes. It takes the size
// its presenter or content asks for, and no more than the window less a
// margin: a sheet
// taller than the window is squeezed to fit, so content that scrolls between
// a fixed header and footer keeps its footer buttons in view. Tab and
// Shift+Tab stay inside the sheet and scroll the field they reach into view;
// Escape closes it.
Popup {
    id: root

    property Component sheet
    property color surfaceColor: ThemeManager.backgroundSecondary
    property color borderColor: DesignTokens.glassBorder
    readonly property Item sheetItem: loader.item
    property real windowMargin: 16

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    // The size the presenter or the content asks for, taken when the sheet
    // is built; the sheet then follows the window, never past its edges.
    property real _wantedWidth: 0
    property real _wantedHeight: 0
    Component.onCompleted: {
        _wantedWidth = width > 0 ? width : implicitWidth
        _wantedHeight = height > 0 ? height : implicitHeight
        // A sheet made before it first opens has no content yet to measure
        // (the content is built on opening): it follows its content instead.
        width = Qt.binding(() => {
            const wanted = _wantedWidth > 0 ? _wantedWidth : implicitWidth
            return parent ? Math.min(wanted, parent.width - 2 * windowMargin) : wanted
        })
        height = Qt.binding(() => {
            const wanted = _wantedHeight > 0 ? _wantedHeight : implicitHeight
            return parent ? Math.min(wanted, parent.height - 2 * windowMargin) : wanted
        })
    }
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
        Behavior on opacity { NumberAnimation { duration: 180 } }
    }

    background: Rectangle {
        radius: DesignTokens.sheetRadius
        color: root.surfaceColor
        border.color: root.borderColor
        border.width: 1
    }

    contentItem: FocusScope {
        implicitWidth: loader.implicitWidth
        implicitHeight: loader.implicitHeight
        Loader {
            id: loader
            anchors.fill: parent
            active: root.visible
            focus: true
            sourceComponent: root.sheet
            clip: true
        }
        FocusScroller { scope: loader }
        // The frame is drawn over the sheet, so a sheet that fills itself
        // still shows the same edge as every other.
        Rectangle {
            anchors.fill: parent
            radius: DesignTokens.sheetRadius
            color: "transparent"
            border.color: root.borderColor
            border.width: 1
        }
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
