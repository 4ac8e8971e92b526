import QtQuick
import QtQuick.Controls
import Velmora

// A bare icon that acts as a button, optionally on a tinted circle.
AbstractButton {
    id: root

    property string symbol
    property real size: 12
    property color color: ThemeManager.textMuted
    property color circleColor: "transparent"
    property string toolTip

    padding: 0
    hoverEnabled: true
    implicitWidth: icon.implicitWidth + leftPadding + rightPadding
    implicitHeight: icon.implicitHeight + topPadding + bottomPadding

    contentItem: Icon {
        id: icon
        name: root.symbol
        size: root.size
        color: root.color
        opacity: root.pressed ? 0.6 : 1.0
    }
    background: Rectangle {
        radius: width / 2
        color: root.circleColor
    }

    ToolTip.visible: root.toolTip.length > 0 && root.hovered
    ToolTip.text: root.toolTip
    ToolTip.delay: 600
}
