import QtQuick
import QtQuick.Controls
import Velmora

// A plain button showing one symbol, optionally on a filled circle.
//
// Pages show many of these, so each is as few objects as it can be: the
// symbol sits on the button itself, centred on it (the inset is the same on
// every side), and the circle is made only for a button given a colour for
// it. Anchored rather than laid out as the content, the symbol lands on the
// same whole pixels as a symbol centred in the content would.
AbstractButton {
    id: root

    property string symbol
    property real iconSize: 14
    property color iconColor: "white"
    property color circleColor: "transparent"
    property real inset: 0

    // The symbol's box, and at least the icon size square.
    implicitWidth: Math.max(icon.implicitWidth, iconSize) + leftPadding + rightPadding
    implicitHeight: Math.max(icon.implicitHeight, iconSize) + topPadding + bottomPadding
    padding: inset
    opacity: down ? 0.6 : 1
    ControlStyle.pointingCursor: true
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

    // The style's focus ring follows this corner whether or not a circle is
    // drawn.
    function focusRingRadius() {
        return Math.min(width, height) / 2
    }
}
