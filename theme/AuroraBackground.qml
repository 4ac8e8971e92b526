import QtQuick
import Velmora

// The window's backdrop: the theme's primary background with five soft
// coloured blobs drifting back and forth forever, each on its own period.
// The blobs are blurred once (AuroraBlob); only their positions change.
Rectangle {
    id: root

    property bool phase: false
    // Milliseconds since the drift began.
    property real elapsed: 0
    property real _start: 0

    color: ThemeManager.backgroundPrimary
    clip: true

    Component.onCompleted: {
        _start = Date.now()
        phase = true
    }

    // The blobs move a few pixels a second, so twenty steps a second look as
    // smooth as sixty and leave the window idle between them.
    Timer {
        interval: 50
        repeat: true
        running: root.phase && root.visible
        onTriggered: root.elapsed = Date.now() - root._start
    }

    // The blobs have no detail, so they are composed at a quarter of the
    // window's resolution and drawn scaled up: each step blends a small
    // texture instead of five window-sized ones.
    Item {
        anchors.fill: parent
        layer.enabled: true
        layer.smooth: true
        layer.textureSize: Qt.size(Math.max(1, Math.ceil(width / 4)), Math.max(1, Math.ceil(height / 4)))

    Repeater {
        model: [
            { color: DesignTokens.paletteIndigo,  opacity: 0.3,  radius: 290, w: 580, h: 493, blur: 110, x0: -260, y0: -180, x1: -160, y1: -80,  period: 11000 },
            { color: DesignTokens.paletteOrange,  opacity: 0.22, radius: 240, w: 480, h: 408, blur: 110, x0: 260,  y0: -120, x1: 160,  y1: -200, period: 14000 },
            { color: DesignTokens.paletteEmerald, opacity: 0.18, radius: 210, w: 420, h: 357, blur: 100, x0: 200,  y0: 220,  x1: 120,  y1: 130,  period: 10000 },
            { color: DesignTokens.paletteSky,     opacity: 0.18, radius: 180, w: 360, h: 306, blur: 100, x0: -140, y0: 180,  x1: -60,  y1: 260,  period: 13000 },
            { color: DesignTokens.paletteViolet,  opacity: 0.15, radius: 130, w: 260, h: 221, blur: 80,  x0: 40,   y0: 30,   x1: -40,  y1: -30,  period: 8000 }
        ]
        delegate: AuroraBlob {
            id: blob
            required property var modelData
            color: modelData.color
            centerOpacity: modelData.opacity
            endRadius: modelData.radius
            ellipseSize: Qt.size(modelData.w, modelData.h)
            blurRadius: modelData.blur
            width: modelData.w + 2 * margin
            height: modelData.h + 2 * margin
            // Centre of the blob sits at the window's centre plus the offset.
            readonly property real travel: Motion.ambientPosition(root.elapsed, modelData.period)
            x: root.width / 2 + modelData.x0 + (modelData.x1 - modelData.x0) * travel - width / 2
            y: root.height / 2 + modelData.y0 + (modelData.y1 - modelData.y0) * travel - height / 2
        }
    }
    }
}
