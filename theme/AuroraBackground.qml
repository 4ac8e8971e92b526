import QtQuick
import Velmora

// The window's backdrop: the theme's primary background with five soft
// coloured blobs drifting back and forth forever, each on its own period.
// The blobs are blurred once (AuroraBlob); only their positions animate.
Rectangle {
    id: root

    property bool phase: false

    color: ThemeManager.backgroundPrimary
    clip: true

    Component.onCompleted: phase = true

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
            property real offsetX: modelData.x0
            property real offsetY: modelData.y0
            x: root.width / 2 + offsetX - width / 2
            y: root.height / 2 + offsetY - height / 2

            SequentialAnimation on offsetX {
                running: root.phase && root.visible
                loops: Animation.Infinite
                NumberAnimation { from: blob.modelData.x0; to: blob.modelData.x1; duration: blob.modelData.period; easing: Motion.easeInOut }
                NumberAnimation { from: blob.modelData.x1; to: blob.modelData.x0; duration: blob.modelData.period; easing: Motion.easeInOut }
            }
            SequentialAnimation on offsetY {
                running: root.phase && root.visible
                loops: Animation.Infinite
                NumberAnimation { from: blob.modelData.y0; to: blob.modelData.y1; duration: blob.modelData.period; easing: Motion.easeInOut }
                NumberAnimation { from: blob.modelData.y1; to: blob.modelData.y0; duration: blob.modelData.period; easing: Motion.easeInOut }
            }
        }
    }
}
