import QtQuick
import Velmora

// A goal's priority (1 low, 2 medium, 3 high; anything else reads as medium).
BadgeCapsule {
    id: root

    property int priority: 2
    readonly property var _style: ComponentRules.priorityBadge(priority)

    symbol: _style.icon
    text: _style.label
    color: _style.color
    backgroundOpacity: 0.12
    strokeOpacity: 0.3
}
