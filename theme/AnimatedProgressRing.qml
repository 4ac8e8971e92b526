import QtQuick
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects as GE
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

    property real animatedProgress: 0
    property bool glowPulse: false
    property bool _shown: false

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
        NumberAnimation { duration: Motion.easeProgressFillDuration; easing: Motion.easeOut }
    }
    Component.onCompleted: {
        _shown = true
        pulseStart.start()
    }
    Timer {
        id: pulseStart
        interval: 500
        onTriggered: root.glowPulse = true
    }

    Item {
        id: ring
        width: root.size
        height: root.size
        anchors.centerIn: parent

        // Track.
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: root.backgroundColor
                strokeWidth: root.lineWidth
                fillColor: "transparent"
                capStyle: ShapePath.FlatCap
                PathAngleArc {
                    centerX: root._r; centerY: root._r
                    radiusX: root._r; radiusY: root._r
                    startAngle: 0; sweepAngle: 360
                }
            }
        }

        // Glow: the arc widened, blurred once per change of the arc, and
        // breathing by scale (a scale does not re-render the blur).
        Item {
            id: glow
            readonly property real pad: root.lineWidth + 14
            x: -pad; y: -pad
            width: root.size + 2 * pad
            height: root.size + 2 * pad
            visible: root.animatedProgress > 0
            layer.enabled: true
            layer.effect: GE.FastBlur { radius: 8; transparentBorder: true }
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: DesignTokens.withOpacity(root.color, 0.25)
                    strokeWidth: root.lineWidth + 6
                    fillColor: "transparent"
                    capStyle: ShapePath.FlatCap
                    PathAngleArc {
                        centerX: glow.width / 2; centerY: glow.height / 2
                        radiusX: root._r; radiusY: root._r
                        startAngle: -90
                        sweepAngle: root.animatedProgress * 360
                    }
                }
            }
            SequentialAnimation on scale {
                running: root.glowPulse && root.visible
                loops: Animation.Infinite
                NumberAnimation { from: 1.0; to: 1.04; duration: 2500; easing: Motion.easeInOut }
                NumberAnimation { from: 1.04; to: 1.0; duration: 2500; easing: Motion.easeInOut }
            }
        }

        // Arc: an annulus sector with round ends, filled with the angular
        // gradient (strokes take flat colours only).
        Shape {
            id: arc
            anchors.fill: parent
            visible: root.animatedProgress > 0
            readonly property real sweep: Math.min(root.animatedProgress, 0.9999) * 360
            readonly property real outer: root._r + root.lineWidth / 2
            readonly property real inner: Math.max(0, root._r - root.lineWidth / 2)
            readonly property real endRad: (sweep - 90) * Math.PI / 180
            ShapePath {
                strokeColor: "transparent"
                strokeWidth: 0
                fillGradient: ConicalGradient {
                    centerX: root._r; centerY: root._r
                    angle: 90
                    GradientStop { position: 0.0; color: DesignTokens.withOpacity(root.color, 0.8) }
                    GradientStop { position: 0.5; color: root.color }
                    GradientStop { position: 1.0; color: DesignTokens.withOpacity(root.color, 0.5) }
                }
                startX: root._r
                startY: root._r - arc.outer
                PathAngleArc {
                    centerX: root._r; centerY: root._r
                    radiusX: arc.outer; radiusY: arc.outer
                    startAngle: -90; sweepAngle: arc.sweep
                    moveToStart: false
                }
                PathArc {
                    x: root._r + arc.inner * Math.cos(arc.endRad)
                    y: root._r + arc.inner * Math.sin(arc.endRad)
                    radiusX: root.lineWidth / 2; radiusY: root.lineWidth / 2
                    direction: PathArc.Clockwise
                }
                PathAngleArc {
                    centerX: root._r; centerY: root._r
                    radiusX: arc.inner; radiusY: arc.inner
                    startAngle: arc.sweep - 90; sweepAngle: -arc.sweep
                    moveToStart: false
                }
                PathArc {
                    x: root._r
                    y: root._r - arc.outer
                    radiusX: root.lineWidth / 2; radiusY: root.lineWidth / 2
                    direction: PathArc.Clockwise
                }
            }
        }

        // End dot with its glow.
        Item {
            id: dot
            visible: root.animatedProgress > 0.02
            width: root.lineWidth * 1.1
            height: width
            x: root._r + root._r * Math.cos(root._theta) - width / 2
            y: root._r + root._r * Math.sin(root._theta) - height / 2
            GE.RectangularGlow {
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
                anchors.horizontalCenter: parent.horizontalCenter
                text: ComponentRules.percentFigure(root.animatedProgress)
                font: ThemeManager.font(root.size * 0.22, Font.Bold)
                color: ThemeManager.textPrimary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "%"
                font: ThemeManager.font(root.size * 0.11, Font.Normal)
                color: ThemeManager.textSecondary
            }
        }
    }
}
