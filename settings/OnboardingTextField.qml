import QtQuick
import QtQuick.Controls
import Velmora

// The flow's large centred text field on frosted glass.
TextField {
    id: root

    property real textSize: 22
    property bool gradientBorder: false

    padding: 24
    horizontalAlignment: Text.AlignHCenter
    font: ThemeManager.font(textSize, Font.DemiBold)
    color: ThemeManager.textPrimary
    background: Item {
        SoftGlow {
            visible: root.gradientBorder
            anchors.fill: parent
            anchors.margins: -12
            glowRadius: 12
            cornerRadius: 30
            color: DesignTokens.withOpacity(DesignTokens.paletteIndigo, 0.15)
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: DesignTokens.materialUltraThin
        }
        GradientRoundedRect {
            anchors.fill: parent
            radius: 18
            borderWidth: 1
            borderColors: root.gradientBorder
                ? [DesignTokens.withOpacity(DesignTokens.paletteIndigo, 0.5), DesignTokens.withOpacity(DesignTokens.paletteViolet, 0.3)]
                : [DesignTokens.glassBorder, DesignTokens.glassBorder]
        }
        FocusRing { shown: root.activeFocus; radius: 20 }
    }
}
