import QtQuick
import Velmora

// The edit and delete buttons of a finance row: a small symbol with a focus
// ring and a little room around it for the pointer.
IconButton {
    iconSize: 11
    inset: 4
    FocusRing { radius: 6 }
}
