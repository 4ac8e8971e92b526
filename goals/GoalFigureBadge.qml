import QtQuick
import Velmora

// The money or streak figure of a list row: an icon and a short text.
Row {
    id: root

    property string symbol
    property string text
    property color color

    spacing: 3
    Icon { y: Math.round((parent.height - height) / 2); name: root.symbol; size: 9; color: root.color }
    Text {
        textFormat: Text.PlainText
        width: Math.ceil(implicitWidth)
        text: root.text
        font: ThemeManager.font(10, Font.Normal)
        color: root.color
    }
}
