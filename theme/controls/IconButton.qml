import QtQuick
import QtQuick.Controls
import Velmora

// A plain button showing one symbol, optionally on a filled circle.
AbstractButton {
    id: root

    property string symbol
    property real iconSize: 14
    property color iconColor: "white"
    property color circleColor: "transparent"
    property real inset: 0

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: inset
    opacity: down ? 0.6 : 1
    ControlStyle.pointingCursor: true
    contentItem: Item {
        implicitWidth: Math.max(icon.implicitWidth, root.iconSize)
        implicitHeight: Math.max(icon.implicitHeight, root.iconSize)
        Icon {
            id: icon
            anchors.centerIn: parent
            symbol: root.symbol
            size: root.iconSize
            color: root.iconColor
        }
    }
    background: Rectangle {
        radius: width / 2
        color: root.circleColor
    }
}
