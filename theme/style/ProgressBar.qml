import QtQuick
import QtQuick.Templates as T
import Velmora

T.ProgressBar {
    id: control
    ControlStyle.ownLocale: true

    readonly property color tint: ControlStyle.tint

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    contentItem: Item {
        implicitWidth: 200
        implicitHeight: 4
        Rectangle {
            width: control.indeterminate ? parent.width / 3 : control.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: control.tint
        }
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 4
        radius: 2
        color: Qt.rgba(1, 1, 1, 0.1)
    }
}
