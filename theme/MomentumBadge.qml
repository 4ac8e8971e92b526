import QtQuick
import Velmora

// A goal's momentum ("accelerating", "coasting", "stalling"; anything else
// reads as coasting). The field is state, as the goal names it; it shadows
// Item.state, which a badge has no use for. momentumState is the same field.
BadgeCapsule {
    id: root

    property string state: "coasting"
    property alias momentumState: root.state
    readonly property var _style: ComponentRules.momentumBadge(root.state)

    symbol: _style.icon
    text: _style.label
    color: _style.color
    backgroundOpacity: 0.1
    strokeOpacity: 0.25
}
