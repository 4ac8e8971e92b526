import QtQuick
import Velmora

// A full-window overlay that scales and fades in while shown and out after.
// Its content is only built while it is present.
Item {
    id: host

    property bool shown: false
    property real enterScale: 0.92
    property real exitScale: 0.96
    property bool scrim: false
    property url content
    property bool present: shown

    visible: present
    opacity: 1

    onShownChanged: {
        if (shown) {
            present = true
            leave.stop()
            enter.restart()
        } else {
            enter.stop()
            leave.restart()
        }
    }

    ParallelAnimation {
        id: enter
        NumberAnimation { target: host; property: "opacity"; from: 0; to: 1; duration: Motion.springStandardDuration; easing: Motion.springStandard }
        NumberAnimation { target: body; property: "scale"; from: host.enterScale; to: 1; duration: Motion.springStandardDuration; easing: Motion.springStandard }
    }
    SequentialAnimation {
        id: leave
        ParallelAnimation {
            NumberAnimation { target: host; property: "opacity"; to: 0; duration: Motion.springStandardDuration; easing: Motion.springStandard }
            NumberAnimation { target: body; property: "scale"; to: host.exitScale; duration: Motion.springStandardDuration; easing: Motion.springStandard }
        }
        ScriptAction { script: host.present = false }
    }

    // The scrim takes every click so nothing behind it reacts.
    MouseArea {
        anchors.fill: parent
        enabled: host.present
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: (wheel) => { wheel.accepted = true }
    }

    Rectangle {
        anchors.fill: parent
        visible: host.scrim
        color: Qt.rgba(0, 0, 0, 0.5)
        Rectangle {
            // Stands in for the frosted material between the scrim and the app.
            anchors.fill: parent
            color: ThemeManager.backgroundPrimary
            opacity: 0.35
        }
    }

    Loader {
        id: body
        anchors.fill: parent
        active: host.present
        source: host.content
    }
}
