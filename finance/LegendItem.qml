import QtQuick
import Velmora

// A coloured dot and its label.
Row {
    id: root

    property string label
    property color swatch

    spacing: 4
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 8
        height: 8
        radius: 4
        color: root.swatch
    }
    Text {
        textFormat: Text.PlainText
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font: ThemeManager.font(11)
        color: ThemeManager.textMuted
    }
}
