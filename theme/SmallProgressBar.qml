import QtQuick
import Velmora

// A thin rounded bar with a gradient fill for a fraction; the caller sets the
// width. The fill sweeps in 0.1 s after it is first shown and follows later
// changes quickly.
Item {
    id: root

    property real progress: 0
    property color color: DesignTokens.paletteIndigo
    property real barHeight: 4
    property bool showGlow: false
    // How much of the glow shows, 0...1; a caller that animates the glow in
    // (a card under the pointer) drives this instead of the switch.
    property real glowStrength: showGlow ? 1 : 0

    property real animated: 0
    property bool _settled: false

    readonly property real _target: ComponentRules.clampProgress(progress)

    implicitHeight: barHeight
    implicitWidth: 100

    Behavior on animated {
        NumberAnimation {
            id: fillAnimation
            duration: root._settled ? Motion.easeQuickDuration : Motion.easeProgressFillDuration
            easing: root._settled ? Motion.easeInOut : Motion.easeOut
            onRunningChanged: if (!running) root._settled = true
        }
    }
    Timer {
        interval: 100
        running: true
        onTriggered: {
            // With nothing to sweep (a first value of 0) no animation runs to
            // end the sweep, so later changes must not wait for one.
            if (root._target === root.animated)
                root._settled = true
            root.animated = Qt.binding(() => root._target)
        }
    }

    Rectangle {
        id: track
        width: parent.width
        height: root.barHeight
        anchors.verticalCenter: parent.verticalCenter
        radius: root.barHeight * 0.5
        color: Qt.rgba(1, 1, 1, 0.07)
    }
    // Most bars never glow (list rows, milestone cards), and a page shows
    // dozens of them: the glow is made only while some of it shows.
    Loader {
        objectName: "barGlow"
        active: root.glowStrength > 0
        sourceComponent: SoftGlow {
            x: fill.x
            y: fill.y
            width: fill.width
            height: fill.height
            visible: fill.width > 0
            opacity: root.glowStrength
            glowRadius: 3
            spread: 0.1
            color: DesignTokens.withOpacity(root.color, 0.5)
            cornerRadius: fill.radius + glowRadius
        }
    }
    Rectangle {
        id: fill
        objectName: "barFill"
        width: root.width * root.animated
        height: root.barHeight
        anchors.verticalCenter: parent.verticalCenter
        radius: root.barHeight * 0.5
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: DesignTokens.withOpacity(root.color, 0.7) }
            GradientStop { position: 1; color: root.color }
        }
    }
}
