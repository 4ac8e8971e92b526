pragma Singleton
import QtQuick
import Velmora

// The focus ring a plain button makes the first time the keyboard focuses
// it. One component serves every button: lists show many buttons, and a
// component of its own in each cost an object or two per button for a ring
// most of them never draw.
QtObject {
    // Made as a child of the button; follows the corner of what the page
    // draws: round for a circle or a capsule, rounded for a card; where it
    // draws nothing, the corner the style gives a plain button. A button
    // that the page rings itself shows the page's ring instead.
    readonly property Component ring: Component {
        FocusRing {
            fallback: true
            corner: !parent ? 8
                    : parent.background && parent.background.radius !== undefined
                    ? Math.min(parent.background.radius, parent.height / 2) : 8
        }
    }
}
