import QtQuick
import Velmora

// The window's backdrop: the theme's primary background with five soft
// coloured blobs drifting back and forth forever, each on its own period.
// The blobs are blurred once (AuroraField); the ambient clock moves them.
AuroraField {
    id: root

    property bool phase: false
    // The clock's time when the backdrop was first shown: the drift starts
    // there, from the blobs' first offsets.
    property real _start: 0

    baseColor: ThemeManager.backgroundPrimary
    blobs: [
        { color: DesignTokens.paletteIndigo,  opacity: 0.3,  radius: 290, w: 580, h: 493, blur: 110, x0: -260, y0: -180, x1: -160, y1: -80,  period: 11000 },
        { color: DesignTokens.paletteOrange,  opacity: 0.22, radius: 240, w: 480, h: 408, blur: 110, x0: 260,  y0: -120, x1: 160,  y1: -200, period: 14000 },
        { color: DesignTokens.paletteEmerald, opacity: 0.18, radius: 210, w: 420, h: 357, blur: 100, x0: 200,  y0: 220,  x1: 120,  y1: 130,  period: 10000 },
        { color: DesignTokens.paletteSky,     opacity: 0.18, radius: 180, w: 360, h: 306, blur: 100, x0: -140, y0: 180,  x1: -60,  y1: 260,  period: 13000 },
        { color: DesignTokens.paletteViolet,  opacity: 0.15, radius: 130, w: 260, h: 221, blur: 80,  x0: 40,   y0: 30,   x1: -40,  y1: -30,  period: 8000 }
    ]
    elapsed: phase ? AmbientClock.elapsed - _start : 0

    Component.onCompleted: {
        _start = AmbientClock.elapsed
        phase = true
    }
}
