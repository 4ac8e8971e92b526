import QtQuick
import Velmora

// A row of chips wider than its place: it scrolls sideways by drag and by
// the mouse wheel, and fades at an edge where more chips wait, so it shows
// that it continues. The wheel is handed on to the page once the row has no
// further to go.
//   HorizontalScrollRow { fadeColor: sheetColor; RowLayout { … chips … } }
Item {
    id: root

    default property alias content: flick.flickableData
    property color fadeColor: ThemeManager.backgroundPrimary
    property alias contentX: flick.contentX
    readonly property bool canScrollLeft: flick.contentX > 1
    readonly property bool canScrollRight: flick.contentX < flick.contentWidth - flick.width - 1
    property real leftInset: 0
    property real rightInset: 0

    implicitHeight: flick.contentItem.childrenRect.height

    // Moves the row to x at once, without the spring (a rebuilt page taking
    // up where the last one was), as far as its content reaches; taken up
    // again while the content is still being laid out.
    function jumpTo(x) {
        _jumpX = x
        _applyJump()
    }
    property real _jumpX: -1
    property bool _jumping: false
    function _applyJump() {
        if (_jumpX < 0)
            return
        const maxX = Math.max(0, flick.contentWidth - flick.width)
        _jumping = true
        flick.contentX = Math.min(_jumpX, maxX)
        _jumping = false
        if (maxX >= _jumpX)
            _jumpX = -1
    }

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: contentItem.childrenRect.x + contentItem.childrenRect.width + root.rightInset
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        onContentWidthChanged: root._applyJump()
        onWidthChanged: root._applyJump()
        Behavior on contentX {
            enabled: !flick.moving && !root._jumping
            NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy }
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            const delta = Math.abs(wheel.angleDelta.x) > Math.abs(wheel.angleDelta.y)
                        ? wheel.angleDelta.x : wheel.angleDelta.y
            const step = wheel.pixelDelta.x !== 0 || wheel.pixelDelta.y !== 0
                       ? (Math.abs(wheel.pixelDelta.x) > Math.abs(wheel.pixelDelta.y) ? wheel.pixelDelta.x : wheel.pixelDelta.y)
                       : delta / 120 * 60
            const maxX = Math.max(0, flick.contentWidth - flick.width)
            const target = Math.max(0, Math.min(maxX, flick.contentX - step))
            if (target === flick.contentX) {
                wheel.accepted = false
                return
            }
            flick.contentX = target
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.leftMargin: root.leftInset > 0 ? root.leftInset - 8 : 0
        width: 28
        height: parent.height
        opacity: root.canScrollLeft ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: root.fadeColor }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Rectangle {
        objectName: "moreToTheRight"
        anchors.right: parent.right
        anchors.rightMargin: root.rightInset > 0 ? root.rightInset - 8 : 0
        width: 36
        height: parent.height
        opacity: root.canScrollRight ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.7; color: root.fadeColor }
        }
        Icon {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.right"
            size: 11
            color: ThemeManager.textMuted
        }
    }
}
