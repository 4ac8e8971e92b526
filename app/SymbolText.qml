import QtQuick
import Velmora

// One symbol of the icon table drawn as a glyph of the icon font.
Text {
    textFormat: Text.PlainText
    property string symbol
    property real size: 13
    property int weight: Font.Normal

    text: symbol.length > 0 ? Icons.glyph(symbol) : ""
    font.family: symbol.length > 0 && Icons.isFilled(symbol) ? Icons.filledFamily : Icons.outlineFamily
    font.pixelSize: size
    font.weight: weight
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
