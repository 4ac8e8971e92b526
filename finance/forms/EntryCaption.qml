import QtQuick
import QtQuick.Layouts
import Velmora

// The caption above an input: small, muted, upper case with a little
// tracking. A plain caption (bill and subscription sheets) shows its text as
// written, a size larger.
Text {
    textFormat: Text.PlainText
    property bool plain: false

    Layout.fillWidth: true
    font.family: ThemeManager.fontFamily
    font.pixelSize: plain ? 12 : 11
    font.weight: Font.Medium
    font.letterSpacing: plain ? 0 : 0.8
    font.capitalization: plain ? Font.MixedCase : Font.AllUppercase
    color: ThemeManager.textMuted
    elide: Text.ElideRight
}
