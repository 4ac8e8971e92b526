import QtQuick
import Velmora

// A small upper-case caption over a figure or a field.
Text {
    textFormat: Text.PlainText
    font.family: ThemeManager.fontFamily
    font.pixelSize: 11
    font.weight: Font.Medium
    font.capitalization: Font.AllUppercase
    font.letterSpacing: 0.8
    color: ThemeManager.textMuted
}
