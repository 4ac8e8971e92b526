import QtQuick
import QtQuick.Controls
import Velmora

// The flow's main button: indigo to violet, glowing, pressed in a little.
AbstractButton {
    id: root

    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    hoverEnabled: true
    leftPadding: 48
    rightPadding: 48
    topPadding: 16
    bottomPadding: 16
    opacity: enabled ? 1 : 0.5
    scale: pressed ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 120 } }
    Accessible.name: text

    contentItem: Text {
        textFormat: Text.PlainText
        text: root.text
        font: ThemeManager.font(15, Font.Medium)
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Item {
        SoftGlow {
            anchors.fill: parent
            anchors.margins: -14
            anchors.topMargin: -9
            anchors.bottomMargin: -19
            glowRadius: 14
            cornerRadius: 38
            color: DesignTokens.withOpacity(DesignTokens.paletteIndigo, 0.45)
        }
        Rectangle {
            anchors.fill: parent
            radius: 24
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: DesignTokens.paletteIndigo }
                GradientStop { position: 1; color: DesignTokens.paletteViolet }
            }
        }
        FocusRing { shown: root.visualFocus; radius: 26 }
    }
    HoverHandler { cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
}
