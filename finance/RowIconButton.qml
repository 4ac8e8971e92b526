import QtQuick
import Velmora

// The edit and delete buttons of a finance row: a small symbol with a focus
// ring and a little room around it for the pointer.
IconButton {
    id: button

    iconSize: 11
    inset: 4

    // A bare item until the keyboard first focuses the button.
    FocusRing { radius: 6 }
}
