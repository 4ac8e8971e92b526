import QtQuick
import Velmora

// A plain button showing one symbol, optionally on a filled circle.
//
// Pages show many of these, so each is as few objects as it can be: a light
// button rather than a styled control, the symbol on the button itself,
// centred on it (the inset is the same on every side), and the circle made
// only for a button given a colour for it. The focus ring keeps its gap from
// the round corner whether or not a circle is drawn.
LightButton {
    id: root

    property string symbol
    property real iconSize: 14
    property color iconColor: "white"
    property color circleColor: "transparent"
    property real inset: 0

    // The symbol's box, and at least the icon size square.
    implicitWidth: Math.max(icon.implicitWidth, iconSize) + 2 * inset
    implicitHeight: Math.max(icon.implicitHeight, iconSize) + 2 * inset
    opacity: pressed ? 0.6 : 1
    corner: Math.min(width, height) / 2
    Accessible.role: Accessible.Button
    Accessible.onPressAction: {
        if (root.enabled)
            root.clicked()
    }

    Icon {
        id: icon
        anchors.centerIn: parent
        symbol: root.symbol
        size: root.iconSize
        color: root.iconColor
    }
    onCircleColorChanged: {
        if (circleColor.a > 0 && !background)
            background = IconButtonCircle.circle.createObject(root)
    }
}
