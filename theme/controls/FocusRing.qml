import QtQuick
import Velmora

// The keyboard-focus ring: the theme's accent drawn just outside an item's
// edge while it holds focus that the keyboard gave it (Tab, Shift+Tab), so a
// mouse click never leaves a ring behind. The control style puts one on every
// standard control; an item that takes focus itself adds one as a child:
//   FocusRing { radius: 12 }                 follows its parent
//   FocusRing { target: field; shown: field.activeFocus }
Rectangle {
    id: ring

    property Item target: parent
    property bool shown: target ? (target.visualFocus !== undefined ? target.visualFocus
                                                                    : target.activeFocus)
                                : false
    property real gap: 2

    x: target && target !== parent ? target.x - gap - border.width : -gap - border.width
    y: target && target !== parent ? target.y - gap - border.width : -gap - border.width
    width: target ? target.width + 2 * (gap + border.width) : 0
    height: target ? target.height + 2 * (gap + border.width) : 0
    radius: 8
    z: 1000
    color: "transparent"
    border.width: 2
    border.color: ThemeManager.accentColor
    antialiasing: true
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 120 } }
}
