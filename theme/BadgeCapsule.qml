import QtQuick
import Velmora

// The capsule shared by the goal badges and the category tag: an optional
// icon and a label in one colour, on that colour at a low opacity, with a
// hairline capsule edge.
Item {
    id: root

    property string symbol
    property string text
    property color color: DesignTokens.paletteIndigo
    property real backgroundOpacity: 0.1
    property real strokeOpacity: 0.25

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 6

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: DesignTokens.withOpacity(root.color, root.backgroundOpacity)
        border.width: 0.5
        border.color: DesignTokens.withOpacity(root.color, root.strokeOpacity)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 3
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbol.length > 0
            symbol: root.symbol
            size: 8
            color: root.color
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: ThemeManager.font(10, Font.Normal)
            color: root.color
        }
    }
}
