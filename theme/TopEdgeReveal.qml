import QtQuick
import QtQuick.Layouts
import Velmora

// Brings its content in by moving it down from its top edge while it fades
// in, and takes it out the same way in reverse, on its spring (springStandard
// unless told otherwise). The room
// it takes in a layout grows and shrinks with it, so what follows moves along
// on the same spring.
//   TopEdgeReveal { shown: model.flag; Layout.fillWidth: true; <one item> }
// The content gets the reveal's width; its own implicit height is used.
Item {
    id: root

    property bool shown: false
    property string spring: "springStandard"
    default property alias content: holder.data

    // 0 hidden, 1 shown; the spring may carry it a little past either end.
    property real amount: shown ? 1 : 0
    Behavior on amount { SpringNumberAnimation { spring: root.spring } }
    readonly property real _clamped: Math.min(1, Math.max(0, amount))
    readonly property real _contentHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0
    readonly property bool _moving: Math.abs(amount - (shown ? 1 : 0)) > 0.001

    visible: shown || _clamped > 0.001
    implicitHeight: _contentHeight * Math.max(0, amount)
    Layout.preferredHeight: implicitHeight
    // Clipped only while it moves, so a settled content's shadow shows.
    clip: _moving

    Item {
        id: holder
        width: root.width
        height: root._contentHeight
        y: -(1 - root._clamped) * height
        opacity: root._clamped
    }
}
