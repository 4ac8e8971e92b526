import QtQuick
import Velmora

// The edit and delete buttons of a finance row: a small symbol with a focus
// ring and a little room around it for the pointer. A list shows dozens of
// these and the keyboard reaches few, so each ring is built the first time
// its button takes keyboard focus and kept from then on.
IconButton {
    id: button

    property bool ringBuilt: false

    iconSize: 11
    inset: 4
    onVisualFocusChanged: if (visualFocus) ringBuilt = true

    Loader {
        anchors.fill: parent
        z: 1000
        active: button.ringBuilt
        sourceComponent: FocusRing {
            radius: 6
            shown: button.visualFocus
        }
    }
}
