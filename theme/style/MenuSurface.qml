import QtQuick
import Velmora

// The dark, slightly raised surface of menus, pickers and tooltips.
Item {
    id: root

    property real radius: 10

    implicitWidth: 180
    implicitHeight: 32

    SoftGlow {
        x: 0
        y: 6
        width: root.width
        height: root.height
        glowRadius: 12
        spread: 0
        color: Qt.rgba(0, 0, 0, 0.45)
        cornerRadius: root.radius + glowRadius
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: ThemeManager.backgroundElevated
        border.width: 1
        border.color: DesignTokens.glassBorder
    }
}
