import QtQuick
import Velmora

// A text that rolls to a new value: the old one moves up and fades while the
// new one comes up from below, as counting up does. The first value shows at
// once.
Item {
    id: root

    property string text
    property font font
    property color color: "white"

    property string _shown
    property string _leaving
    property real _progress: 1

    implicitWidth: Math.max(current.implicitWidth, leaving.implicitWidth)
    implicitHeight: current.implicitHeight
    clip: true

    Component.onCompleted: _shown = text
    onTextChanged: {
        if (_shown === text)
            return
        _leaving = _shown
        _shown = text
        roll.restart()
    }

    NumberAnimation {
        id: roll
        target: root
        property: "_progress"
        from: 0
        to: 1
        duration: Motion.springStandardDuration
        easing: Motion.springStandard
    }

    Text {
        id: leaving
        text: root._leaving
        font: root.font
        color: root.color
        textFormat: Text.PlainText
        y: -root._progress * root.height
        opacity: 1 - root._progress
        visible: root._progress < 1
    }
    Text {
        id: current
        text: root._shown
        font: root.font
        color: root.color
        textFormat: Text.PlainText
        y: (1 - root._progress) * root.height
        opacity: root._progress
    }
}
