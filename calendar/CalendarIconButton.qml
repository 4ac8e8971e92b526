import QtQuick
import Velmora

// One symbol that presses like a button, for the lines a day's list repeats:
// each task and subtask shows a check or a chevron, and a styled control
// made several times the objects and bindings the symbol draws. It looks and
// answers as the theme's icon button: dimmed while pressed, the pointing
// hand, a Tab stop whose ring follows its round corner.
CalendarButton {
    id: root

    property string symbol
    property real iconSize: 14
    property color iconColor: "white"

    implicitWidth: Math.max(icon.implicitWidth, iconSize)
    implicitHeight: Math.max(icon.implicitHeight, iconSize)
    opacity: pressed ? 0.6 : 1
    corner: Math.min(width, height) / 2
    Accessible.role: Accessible.Button
    Accessible.onPressAction: root.clicked()

    Icon {
        id: icon
        anchors.centerIn: parent
        symbol: root.symbol
        size: root.iconSize
        color: root.iconColor
    }
}
