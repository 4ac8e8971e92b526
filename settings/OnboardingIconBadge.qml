import QtQuick
import Velmora

// A tinted circle with a symbol, glowing in its colour.
Item {
    id: root

    property color tint: DesignTokens.paletteIndigo
    property string symbol

    implicitWidth: 72
    implicitHeight: 72

    SoftGlow {
        anchors.fill: parent
        anchors.margins: -16
        glowRadius: 16
        cornerRadius: 52
        color: DesignTokens.withOpacity(root.tint, 0.25)
    }
    Rectangle {
        anchors.fill: parent
        radius: 36
        color: DesignTokens.withOpacity(root.tint, 0.12)
    }
    Icon {
        anchors.centerIn: parent
        symbol: root.symbol
        size: 30
        color: root.tint
    }
}
