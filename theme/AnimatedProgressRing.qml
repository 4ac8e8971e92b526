import QtQuick
import Velmora

// A ring showing a fraction: track, breathing glow, an arc with an angular
// gradient and round caps, an end dot and the percentage in the centre. It
// sweeps in when first shown and animates every change of progress.
Item {
    id: root

    property real progress: 0
    property real size: 54
    property real lineWidth: 5
    property color color: DesignTokens.paletteIndigo
    property bool showPercentage: true
    property color backgroundColor: Qt.rgba(1, 1, 1, 0.06)

    // What the ring stands for (a goal's id). A ring handed another subject,
    // as a grid's reused card is, shows the new figure at once: sweeping from
    // the old one would show a change that never happened, and would redraw
    // the arc, its glow and the figure on every frame of the sweep.
    property var subject
    property real animatedProgress: 0
    property bool glowPulse: false
    property bool _shown: false
    // Set from a change of subject until the events of that change are done,
    // since the new subject and its figure arrive in either order.
    property bool _jumping: false
    // The ambient clock's time when the glow began to breathe.
    property real _pulseStart: 0

    readonly property real _target: ComponentRules.clampProgress(progress)
    readonly property real _r: size / 2
    readonly property real _theta: animatedProgress * 2 * Math.PI - Math.PI / 2

    implicitWidth: size
    implicitHeight: size

    Binding on animatedProgress {
        when: root._shown
        value: root._target
        restoreMode: Binding.RestoreNone
    }
    Behavior on animatedProgress {
        enabled: !root._jumping
        NumberAnimation { duration: Motion.easeProgressFillDuration; easing: Motion.easeOut }
    }
    onSubjectChanged: {
        if (!_shown)
            return
        _jumping = true
        animatedProgress = _target
        // One method of the ring: changes within one turn share one call,
        // and a ring destroyed meanwhile is not called.
        Qt.callLater(_endJump)
    }
    function _endJump() {
        _jumping = false
    }
    Component.onCompleted: {
        _shown = true
        pulseStart.start()
    }
    Timer {
        id: pulseStart
        interval: 500
        onTriggered: {
            root._pulseStart = AmbientClock.elapsed
            root.glowPulse = true
        }
    }

    Item {
        id: ring
        width: root.size
        height: root.size
        anchors.centerIn: parent

        // Track.
        ProgressArc {
            anchors.fill: parent
            progress: 1
            radius: root._r
            lineWidth: root.lineWidth
            color: root.backgroundColor
        }

        // Glow: the arc widened and blurred, breathing by scale (a scale does
        // not draw the blur again).
        RingGlow {
            id: glow
            readonly property real pad: root.lineWidth + 14
            x: -pad; y: -pad
            width: root.size + 2 * pad
            height: root.size + 2 * pad
            visible: root.animatedProgress > 0
            progress: root.animatedProgress
            radius: root._r
            strokeWidth: root.lineWidth + 6
            color: DesignTokens.withOpacity(root.color, 0.25)
            blurRadius: 4
            // Out to 1.04 and back along ease-in-out, 2.5 s each way, forever.
            scale: root.glowPulse && root.visible
                   ? 1 + 0.04 * Motion.ambientPosition(AmbientClock.elapsed - root._pulseStart, 2500) : 1
        }

        // Arc: round ends, its opacity along the angular gradient.
        ProgressArc {
            anchors.fill: parent
            visible: root.animatedProgress > 0
            progress: root.animatedProgress
            radius: root._r
            lineWidth: root.lineWidth
            color: root.color
            gradient: true
            roundCaps: true
        }

        // End dot with its glow.
        Item {
            id: dot
            visible: root.animatedProgress > 0.02
            width: root.lineWidth * 1.1
            height: width
            x: root._r + root._r * Math.cos(root._theta) - width / 2
            y: root._r + root._r * Math.sin(root._theta) - height / 2
            SoftGlow {
                anchors.fill: parent
                glowRadius: 4
                spread: 0.2
                color: DesignTokens.withOpacity(root.color, 0.8)
                cornerRadius: width / 2 + glowRadius
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: root.color
            }
        }

        Column {
            anchors.centerIn: parent
            spacing: 1
            visible: root.showPercentage
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: ComponentRules.percentFigure(root.animatedProgress)
                font: ThemeManager.font(root.size * 0.22, Font.Bold)
                color: ThemeManager.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: "%"
                font: ThemeManager.font(root.size * 0.11, Font.Normal)
                color: ThemeManager.textSecondary
            }
        }
    }
}
