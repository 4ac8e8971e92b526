import QtQuick
import QtQuick.Controls
import Velmora

// One colour of the first goal; the chosen one is larger and checked.
AbstractButton {
    id: root

    required property string hex
    property bool selected: false

    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    implicitWidth: 32
    implicitHeight: 32
    Accessible.name: hex
    scale: selected ? 1.2 : 1
    Behavior on scale { NumberAnimation { duration: Motion.springBouncyDuration; easing: Motion.springBouncy } }

    background: Item {
        SoftGlow {
            anchors.fill: parent
            anchors.margins: -8
            glowRadius: 8
            cornerRadius: 24
            color: DesignTokens.withOpacity(ThemeManager.colorFromHex(root.hex), 0.6)
            opacity: root.selected ? 1 : 0
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: ThemeManager.colorFromHex(root.hex)
        }
        Icon {
            anchors.centerIn: parent
            visible: root.selected
            symbol: "checkmark"
            size: 12
            color: "white"
        }
        FocusRing { shown: root.visualFocus; radius: 18 }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
