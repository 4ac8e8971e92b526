import QtQuick
import Velmora

// Page 4: the greeting, "Let's Go".
Column {
    id: root

    required property OnboardingViewModel flow
    property bool animateOrb: false

    spacing: 32
    padding: 48

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 120
        height: 120
        Rectangle {
            anchors.fill: parent
            radius: 60
            color: DesignTokens.withOpacity(DesignTokens.paletteEmerald, 0.12)
            SequentialAnimation on scale {
                running: root.animateOrb
                // It stands still with the ambient motion (nobody watches it behind
                // another window, and each frame redraws the window) and resumes.
                paused: running && !AmbientClock.running
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 1.2; duration: 2000; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 1.2; to: 1; duration: 2000; easing.type: Easing.InOutQuad }
            }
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
