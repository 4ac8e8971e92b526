import QtQuick
import Velmora

// Shrinks its content to 0.97 while the pointer is pressed on it. The press
// is watched passively, so buttons inside keep working.
Item {
    id: root

    readonly property bool isPressed: pointer.active
    default property alias content: holder.data

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    Item {
        id: holder
        anchors.fill: parent
        scale: root.isPressed ? 0.97 : 1
        Behavior on scale { NumberAnimation { duration: 80; easing.type: Easing.InOutQuad } }
    }
    // Above the content, so it sees presses that buttons inside accept; it
    // only watches, so the press still reaches them.
    Item {
        anchors.fill: parent
        PointHandler {
            id: pointer
            acceptedButtons: Qt.LeftButton
        }
    }
}
