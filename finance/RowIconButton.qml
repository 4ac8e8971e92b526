import QtQuick
import Velmora

// The edit and delete buttons of a finance row: a small symbol with a little
// room around it for the pointer.
IconButton {
    id: button

    iconSize: 11
    inset: 4

    // Lists show two of these on every row and few ever take focus, so the
    // ring is the one the control style makes on the first keyboard focus.
    // It takes its corner from the background: this one draws nothing and
    // gives that ring a corner of 6.
    background: Rectangle {
        radius: 2
        color: "transparent"
    }
}
