import QtQuick
import Velmora

// A ColorAnimation along a named spring; see SpringNumberAnimation.
ColorAnimation {
    property string spring: "springStandard"
    duration: Motion.springDuration(spring)
    easing: Motion.spring(spring)
}
