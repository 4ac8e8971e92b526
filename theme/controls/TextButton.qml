import QtQuick
import QtQuick.Controls
import Velmora

// A plain text button: only its text, which dims while pressed.
AbstractButton {
    id: root

    property color textColor: "white"

    padding: 2
    ControlStyle.pointingCursor: true
    contentItem: Text {
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        color: root.textColor
        opacity: root.down ? 0.6 : (root.hovered && root.enabled ? 0.85 : 1)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
