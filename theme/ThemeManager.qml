pragma Singleton
import QtQuick
import Velmora

// The current theme and font for every view. Colours and font() read the
// shared ThemeState, so bindings that use them follow a change of font or of
// the custom base colour; a change of theme rebuilds the tree (themeIdentity).
QtObject {
    readonly property string currentTheme: ThemeState.currentTheme
    readonly property string currentFont: ThemeState.currentFont
    readonly property string customBaseHex: ThemeState.customBaseHex
    readonly property string themeIdentity: ThemeState.themeIdentity
    readonly property var themeNames: ThemeState.themeNames
    readonly property var fontNames: ThemeState.fontNames

    readonly property color backgroundPrimary: ThemeState.backgroundPrimary
    readonly property color backgroundSecondary: ThemeState.backgroundSecondary
    readonly property color backgroundTertiary: ThemeState.backgroundTertiary
    readonly property color backgroundElevated: ThemeState.backgroundElevated
    readonly property color textPrimary: ThemeState.textPrimary
    readonly property color textSecondary: ThemeState.textSecondary
    readonly property color textMuted: ThemeState.textMuted
    readonly property color accentColor: ThemeState.accentColor
    readonly property string fontFamily: ThemeState.fontFamily

    // Each assignment is stored at once, also an unchanged value.
    function setCurrentTheme(raw) { ThemeState.currentTheme = raw }
    function setCurrentFont(raw) { ThemeState.currentFont = raw }
    function setCustomBaseHex(hex) { ThemeState.customBaseHex = hex }

    // The current font at a size (px) and a weight (Font.Normal, Font.Medium,
    // Font.DemiBold, Font.Bold...).
    function font(size, weight) {
        // Reading fontFamily ties the caller's binding to the current font;
        // the C++ font carries the emoji and fallback faces.
        const family = ThemeState.fontFamily
        return ThemeState.font(size, weight === undefined ? Font.Normal : weight)
    }

    function colorFromHex(text) { return ThemeState.colorFromHex(text) }
    function hexString(color) { return ThemeState.hexString(color) }
    function accentColorOf(themeRaw) { return ThemeState.accentColorOf(themeRaw) }
    function deriveCustomTheme(baseHex) { return ThemeState.deriveCustomTheme(baseHex) }
}
