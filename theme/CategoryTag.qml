import QtQuick
import Velmora

// A text in a colour on a capsule of that colour; no icon, no minimum width.
BadgeCapsule {
    backgroundOpacity: 0.1
    strokeOpacity: 0.25
}
