import QtQuick
import Velmora

// The ring a calendar control shows while it holds the keyboard focus.
Rectangle {
    property Item control: parent
    property real inset: -2

    anchors.fill: parent
    anchors.margins: inset
    radius: height / 2
    color: "transparent"
    border.width: 2
    border.color: ThemeManager.accentColor
    visible: control !== null && control.visualFocus === true
}
