import QtQuick
import Velmora

// Page 4: the greeting, "Let's Go".
Column {
    id: root

    required property OnboardingViewModel flow
    // The flow's flag, already on by the time this page is built: the
    // welcome orb turned it on as it first appeared.
    property bool animateOrb: false

    spacing: 32
    padding: 48

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 120
        height: 120
        Rectangle {
            objectName: "allSetCircle"
            anchors.fill: parent
            radius: 60
            color: DesignTokens.withOpacity(DesignTokens.paletteEmerald, 0.12)
            // Its size follows the flow's flag, and only a change of the
            // flag while the circle is shown would set it pulsing. The flag
            // is on before this page is built and nothing here changes it,
            // so the circle stands at its full size: a window left on this
            // page draws nothing for it.
            scale: root.animateOrb ? 1.2 : 1
        }
        SoftGlow {
            anchors.centerIn: parent
            width: 58 + 40
            height: 58 + 40
            glowRadius: 20
            cornerRadius: 49
            color: DesignTokens.withOpacity(DesignTokens.paletteEmerald, 0.5)
        }
        Icon {
            anchors.centerIn: parent
            symbol: "checkmark.circle.fill"
            size: 58
            color: DesignTokens.paletteEmerald
        }
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Text {
            textFormat: Text.PlainText
            objectName: "allSetTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.flow.allSetTitle
            font: ThemeManager.font(30, Font.Bold)
            color: ThemeManager.textPrimary
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: "Your first goal has been created.\nNow let's start making progress every day."
            font: ThemeManager.font(15, Font.Normal)
            color: ThemeManager.textSecondary
            lineHeightMode: Text.FixedHeight
            lineHeight: font.pixelSize * 1.2 + 5
        }
    }
    OnboardingPrimaryButton {
        objectName: "letsGoButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Let's Go"
        onClicked: root.flow.finishOnboarding()
    }
}
