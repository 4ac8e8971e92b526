import QtQuick
import Velmora

// Once made, runs `appear` from 0 to 1 on the standard spring, delay seconds
// later; once per instance. What it holds fades in and rises 16 px into
// place by binding to that one figure:
//   AppearMotion { id: m; delay: 0.1; Card { opacity: m.appear; transform: Translate { y: 16 * (1 - m.appear) } } }
// One figure and one animation, rather than a behaviour per property: a
// page makes one of these for every row and card it shows.
//
// What stays unseen until the motion begins can be made only then, off the
// page's first frame: `begun` turns true just before the rise starts. While
// `held`, a motion whose delay has run out waits; the delay still counts
// from the making, so a page that holds its motions for its first frame
// keeps each one's place in the stagger.
Item {
    id: motion

    property real delay: 0
    property real appear: 0
    property bool held: false
    property bool begun: false
    property bool due: false

    function begin() {
        if (motion.begun || motion.held || !motion.due)
            return
        motion.begun = true
        rise.start()
    }
    onHeldChanged: begin()

    Timer {
        interval: Math.max(0, Math.round(motion.delay * 1000))
        running: true
        onTriggered: {
            motion.due = true
            motion.begin()
        }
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
