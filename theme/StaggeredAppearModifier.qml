import QtQuick
import Velmora

// Fades its content in while it rises 16 px into place with springStandard,
// delay seconds after it is first shown; once per instance.
//   StaggeredAppearModifier { delay: index * 0.07; Card { anchors.fill: parent } }
AppearMotion {
    id: root

    default property alias content: holder.data

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    Item {
        id: holder
        anchors.fill: parent
        opacity: root.appear
        transform: Translate { y: 16 * (1 - root.appear) }
    }
}
