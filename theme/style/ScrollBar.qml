import QtQuick
import QtQuick.Templates as T
import Velmora

// A thin rounded handle that shows while the view moves or the pointer is
// over it, and fades out otherwise.
T.ScrollBar {
    id: control
    ControlStyle.ownLocale: true

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 2
    visible: control.policy !== T.ScrollBar.AlwaysOff
    minimumSize: orientation === Qt.Horizontal ? height / width : width / height

    contentItem: Rectangle {
        implicitWidth: control.interactive ? 7 : 3
        implicitHeight: control.interactive ? 7 : 3
        radius: width / 2
        color: Qt.rgba(1, 1, 1, control.pressed ? 0.5 : control.hovered ? 0.38 : 0.26)
        opacity: 0
        states: State {
            name: "active"
            when: control.policy === T.ScrollBar.AlwaysOn
                  || (control.active && control.size < 1.0)
            PropertyChanges { control.contentItem.opacity: 1 }
        }
        transitions: Transition {
            from: "active"
            SequentialAnimation {
                PauseAnimation { duration: 600 }
                NumberAnimation { target: control.contentItem; property: "opacity"; duration: 250; to: 0 }
            }
        }
    }
}
