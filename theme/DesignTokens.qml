pragma Singleton
import QtQuick

// The fixed design tokens: palette, glass surfaces and the card shadow.
QtObject {
    readonly property color paletteIndigo: "#4F46E5"
    readonly property color paletteBlue: "#2563EB"
    readonly property color paletteCyan: "#0891B2"
    readonly property color paletteViolet: "#7C3AED"
    readonly property color palettePurple: "#9333EA"
    readonly property color paletteRose: "#F43F5E"
    readonly property color paletteEmerald: "#059669"
    readonly property color paletteAmber: "#D97706"
    readonly property color paletteCrimson: "#E11D48"
    readonly property color paletteOrange: "#F97316"
    readonly property color paletteSky: "#0EA5E9"
    readonly property color paletteAmberAlt: "#D97706"
    readonly property color paletteEmeraldAlt: "#059669"

    readonly property color glassFill: Qt.rgba(1, 1, 1, 0.07)
    readonly property color glassBorder: Qt.rgba(1, 1, 1, 0.13)
    readonly property color glassFillSubtle: Qt.rgba(1, 1, 1, 0.05)
    readonly property color glassHighlight: Qt.rgba(1, 1, 1, 0.09)
    // Stands in for the ultra-thin material: frosted glass is a little
    // lighter than what lies behind it, never a darker panel.
    readonly property color materialUltraThin: Qt.rgba(1, 1, 1, 0.045)

    readonly property color cardShadowColor: Qt.rgba(0, 0, 0, 0.35)
    readonly property real cardShadowRadius: 20
    readonly property real cardShadowX: 0
    readonly property real cardShadowY: 8

    // Corner radius of every sheet; a sheet's own root uses it too, so its
    // fill follows the rounded frame.
    readonly property real sheetRadius: 14

    // The animation tokens (springs, ease curves and their durations) are in
    // the Motion singleton.

    // A colour at a multiple of its own opacity.
    function withOpacity(c, factor) { return Qt.rgba(c.r, c.g, c.b, c.a * factor) }

    // The colour t of the way from a to b. t is clamped to 0...1, so a spring
    // that overshoots its target never asks for an impossible colour.
    function mix(a, b, t) {
        const k = Math.min(1, Math.max(0, t))
        return Qt.rgba(a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k,
                       a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k)
    }
}
