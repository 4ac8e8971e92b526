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
    // Another overlay lies wholly over this one: the scrim and the content
    // are left undrawn, and keep their state.
    property bool hiddenUnder: false
    // Shown in full, neither coming in nor going.
    readonly property bool atRest: shown && !enter.running && !leave.running && opacity === 1 && body.scale === 1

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

    // The scrim: black at half strength over the frosted material, for which
    // the theme's background at 0.35 stands in, and over both the dimming
    // the content asks for under itself (`backdropDim`), which it then leaves
    // out. All are drawn as the one fill they make together: each frame then
    // blends one layer over the whole window, not three.
    Rectangle {
        anchors.fill: parent
        visible: host.scrim
        opacity: host.hiddenUnder ? 0 : 1
        readonly property color frosted: ComponentRules.layeredColor(
            Qt.rgba(0, 0, 0, 0.5), DesignTokens.withOpacity(ThemeManager.backgroundPrimary, 0.35))
        color: body.item && body.item.backdropDim !== undefined
               ? ComponentRules.layeredColor(body.item.backdropDim, frosted) : frosted
    }

    Loader {
        id: body
        anchors.fill: parent
        opacity: host.hiddenUnder ? 0 : 1
        active: host.present
        source: host.content
        onLoaded: if (host.scrim && item.backdropDim !== undefined) item.backdropDimmed = true
    }
}
