import QtQuick
import Velmora

// One falling piece: a strip or a disc that drifts, spins and fades out over
// its particle's duration, starting at (startX + 400, startY).
Rectangle {
    id: root

    property var particle
    property real offsetX: 0
    property real offsetY: 0
    property real spin: 0

    readonly property real pieceSize: particle ? particle.size : 8
    readonly property bool disc: particle ? particle.shape === 1 : false

    width: pieceSize
    height: disc ? pieceSize : pieceSize * 0.4
    radius: disc ? pieceSize * 0.5 : 2
    color: particle ? particle.color : "white"
    rotation: spin
    x: (particle ? particle.startX + 400 : 0) - width / 2 + offsetX
    y: (particle ? particle.startY : 0) - height / 2 + offsetY
    antialiasing: true

    ParallelAnimation {
        running: root.particle !== undefined
        NumberAnimation { target: root; property: "offsetX"; to: root.particle ? root.particle.startX + root.particle.velocityX * 200 : 0; duration: root.particle ? root.particle.duration * 1000 : 0; easing: Motion.easeOut }
        NumberAnimation { target: root; property: "offsetY"; to: root.particle ? root.particle.startY + root.particle.velocityY * 400 : 0; duration: root.particle ? root.particle.duration * 1000 : 0; easing: Motion.easeOut }
        NumberAnimation { target: root; property: "spin"; to: root.particle ? root.particle.rotation : 0; duration: root.particle ? root.particle.duration * 1000 : 0; easing: Motion.easeOut }
        NumberAnimation { target: root; property: "opacity"; to: 0; duration: root.particle ? root.particle.duration * 1000 : 0; easing: Motion.easeOut }
    }
}
