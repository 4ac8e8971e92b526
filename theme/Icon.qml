import QtQuick
import Velmora

// A symbol by name ("flame.fill"), drawn from the icon font: names ending in
// ".fill" use the filled face. Unknown names draw a question mark and warn.
Text {
    id: root

    property string symbol
    property alias name: root.symbol
    property real size: 14
    property bool filled: Icons.isFilled(symbol)
    // Outline symbols come in light, regular and bold strokes.
    property int weight: Font.Normal

    text: symbol.length > 0 ? Icons.glyph(symbol) : ""
    color: "white"
    font: Icons.face(filled, weight, size)
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
}
