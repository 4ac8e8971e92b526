import QtQuick
import Velmora

// Fades its content in while it rises 16 px into place with springStandard,
// delay seconds after it is first shown; once per instance.
//   StaggeredAppearModifier { delay: index * 0.07; Card { anchors.fill: parent } }
Item {
    id: root

    property real delay: 0
    property bool appeared: false
    default property alias content: holder.data

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    Item {
        id: holder
        anchors.fill: parent
        opacity: root.appeared ? 1 : 0
        transform: Translate {
            y: root.appeared ? 0 : 16
            Behavior on y { SpringNumberAnimation {} }
        }
        Behavior on opacity { SpringNumberAnimation {} }
    }

    Timer {
        id: delayTimer
        interval: Math.max(0, Math.round(root.delay * 1000))
        onTriggered: root.appeared = true
    }
    Component.onCompleted: {
        if (!appeared)
            delayTimer.start()
    }
}
