import QtQuick
import Velmora

// Page 4: the greeting, "Let's Go".
Column {
    id: root

    required property OnboardingViewModel flow
    property bool animateOrb: false
    // The ambient clock's time when the circle began to pulse, and as last
    // read.
    property real _pulseStart: 0
    property real _pulseNow: 0

    spacing: 32
    padding: 48

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 120
        height: 120
        Rectangle {
            objectName: "allSetPulse"
            anchors.fill: parent
            radius: 60
            color: DesignTokens.withOpacity(DesignTokens.paletteEmerald, 0.12)
            // Out to 1.2 and back along ease-in-out, 2 s each way, forever.
            // An animation of its own would redraw the whole window on every
            // frame; the ambient clock's steps would show on this sharp edge
            // as jumps of several points. So it reads the clock twenty times
            // a second, which moves the edge by about half a point a step,
            // and with each of the clock's ticks. It stands still with the
            // clock while nobody watches and resumes where it stopped.
            scale: root.animateOrb ? 1 + 0.2 * Motion.ambientPosition(root._pulseNow - root._pulseStart, 2000) : 1
            Timer {
                interval: 50
                repeat: true
                running: root.animateOrb && AmbientClock.running
                onTriggered: root._pulseNow = AmbientClock.now()
            }
            Connections {
                target: AmbientClock
                function onTicked() { root._pulseNow = AmbientClock.now() }
            }
            Component.onCompleted: {
                root._pulseStart = AmbientClock.now()
                root._pulseNow = root._pulseStart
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
