import QtQuick
import QtQuick.Layouts
import Velmora

// The money or streak figure of a list row: an icon and a short text.
RowLayout {
    id: root

    property string symbol
    property string text
    property color color

    spacing: 3
    Icon { name: root.symbol; size: 9; color: root.color }
    Text {
        textFormat: Text.PlainText
        text: root.text
        font: ThemeManager.font(10, Font.Normal)
        color: root.color
    }
}
