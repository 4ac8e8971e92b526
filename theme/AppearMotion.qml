import QtQuick
import Velmora

// Once made, runs `appear` from 0 to 1 on the standard spring, delay seconds
// later; once per instance. What it holds fades in and rises 16 px into
// place by binding to that one figure:
//   AppearMotion { id: m; delay: 0.1; Card { opacity: m.appear; transform: Translate { y: 16 * (1 - m.appear) } } }
// One figure and one animation, rather than a behaviour per property: a
// page makes one of these for every row and card it shows.
Item {
    id: motion

    property real delay: 0
    property real appear: 0

    Timer {
        interval: Math.max(0, Math.round(motion.delay * 1000))
        running: true
        onTriggered: rise.start()
    }
    NumberAnimation {
        id: rise
        target: motion
        property: "appear"
        to: 1
        duration: Motion.springStandardDuration
        easing: Motion.springStandard
    }
}
