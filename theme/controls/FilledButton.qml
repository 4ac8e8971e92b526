import QtQuick
import QtQuick.Controls
import Velmora

// A text button on a filled rounded rectangle; it shrinks a little while pressed.
AbstractButton {
    id: root

    property color fillColor: "#8B5CF6"
    property color textColor: "white"
    property real radius: 8

    horizontalPadding: 16
    verticalPadding: 8
    ControlStyle.pointingCursor: true
    scale: down ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 120 } }
    contentItem: Text {
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        color: root.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: root.radius
        color: root.hovered && root.enabled ? Qt.lighter(root.fillColor, 1.08) : root.fillColor
        Behavior on color { ColorAnimation { duration: 150 } }
    }
}
