import QtQuick
import Velmora

// One row's share of a card: the card's fill and border, rounded only where
// the card opens or closes, so rows stacked without gaps read as one card.
Item {
    id: root

    property bool first: false
    property bool last: false
    property real radius: 18
    property color fill: ThemeManager.backgroundSecondary
    property color borderColor: DesignTokens.glassFill

    clip: true

    Rectangle {
        x: 0
        y: root.first ? 0 : -root.radius - 1
        width: root.width
        height: root.height + (root.first ? 0 : root.radius + 1) + (root.last ? 0 : root.radius + 1)
        radius: root.radius
        color: root.fill
        border.width: 1
        border.color: root.borderColor
    }
}
