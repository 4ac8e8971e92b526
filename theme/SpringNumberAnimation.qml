import QtQuick
import Velmora

// A NumberAnimation along a named spring ("springStandard", "springBouncy",
// "springSnappy"): Behavior on x { SpringNumberAnimation { spring: "springBouncy" } }
NumberAnimation {
    property string spring: "springStandard"
    duration: Motion.springDuration(spring)
    easing: Motion.spring(spring)
}
