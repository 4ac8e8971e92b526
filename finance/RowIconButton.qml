import QtQuick
import Velmora

// The edit and delete buttons of a finance row: a small symbol with a little
// room around it for the pointer.
IconButton {
    id: button

    iconSize: 11
    inset: 4

    // Lists show two of these on every row and few ever take focus, so the
    // ring is the one the button makes on the first keyboard focus. The
    // button draws nothing behind its symbol; it names the ring's corner
    // instead of keeping an empty background only to carry it.
    corner: 2
}
