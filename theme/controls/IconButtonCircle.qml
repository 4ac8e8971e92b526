pragma Singleton
import QtQuick

// The circle behind an icon button that has one. One component serves every
// button, made only for those given a colour: most icon buttons have none.
QtObject {
    readonly property Component circle: Component {
        Rectangle {
            radius: width / 2
            color: parent ? parent.circleColor : "transparent"
        }
    }
}
