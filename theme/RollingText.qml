import QtQuick
import Velmora

// A text that rolls its characters to a new value, as a counter does: each
// character that changes moves up and fades while its successor comes up
// from below; characters that stay the same stay put. Texts of different
// lengths line up at their ends, so 9 -> 10 rolls the 9 into a 0 and brings
// in the 1. The first value shows at once.
Item {
    id: root

    property string text
    property font font
    property color color: "white"

    property string _shown
    property string _leaving
    property real _progress: 1
    readonly property int _length: Math.max(_shown.length, _leaving.length)

    implicitWidth: row.implicitWidth
    implicitHeight: metrics.height
    clip: true

    Component.onCompleted: {
        _shown = text
        _leaving = text
    }
    onTextChanged: {
        if (_shown === text)
            return
        _leaving = _shown
        _shown = text
        roll.restart()
    }

    FontMetrics {
        id: metrics
        font: root.font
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

    Row {
        id: row
        Repeater {
            model: root._length
            delegate: Item {
                id: cell
                required property int index
                // Characters counted from the end, so both texts line up there.
                readonly property string next: root._charAt(root._shown, index)
                readonly property string previous: root._charAt(root._leaving, index)
                readonly property bool rolling: next !== previous && root._progress < 1
                width: Math.max(nextText.implicitWidth, rolling ? previousText.implicitWidth * (1 - root._progress) : 0)
                height: root.height

                Text {
                    id: previousText
                    text: cell.previous
                    visible: cell.rolling
                    font: root.font
                    color: root.color
                    textFormat: Text.PlainText
                    y: -root._progress * root.height
                    opacity: 1 - root._progress
                }
                Text {
                    id: nextText
                    text: cell.next
                    font: root.font
                    color: root.color
                    textFormat: Text.PlainText
                    y: cell.rolling ? (1 - root._progress) * root.height : 0
                    opacity: cell.rolling ? root._progress : 1
                }
            }
        }
    }

    // The character of s at position index of the lined-up texts, or none.
    function _charAt(s, index) {
        const at = index - (root._length - s.length)
        return at >= 0 && at < s.length ? s.charAt(at) : ""
    }
}
