import QtQuick
import Qt5Compat.GraphicalEffects
import Velmora

// Page 1: the pulsing orb, the name and the promise, "Get Started".
Column {
    id: root

    required property OnboardingViewModel flow
    // The flow's flag, which the orb turns on as it first appears.
    property bool animateOrb: false
    // Whether the orb turned the flag on as it appeared: only that change
    // sets the halo breathing. Back on this page later, the orb finds the
    // flag on and the halo stands at its full size.
    property bool _breathing: false
    // The ambient clock's time when the orb began to pulse.
    property real _pulseStart: 0

    spacing: 32
    padding: 48

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 160
        height: 160

        Rectangle {
            id: halo
            objectName: "welcomeOrbHalo"
            anchors.fill: parent
            radius: 80
            color: "transparent"
            // Out to 1.15 and back along ease-in-out, 2.5 s each way, forever,
            // in the ambient clock's steps: a pulse of its own would redraw
            // the whole window on every frame for as long as the page is read.
            // A step grows the glow by a few points of its soft edge, which
            // fades over more than a hundred. It stands still with the clock
            // while nobody watches and resumes where it stopped.
            scale: !root.animateOrb ? 1
                   : root._breathing ? 1 + 0.15 * Motion.ambientPosition(AmbientClock.elapsed - root._pulseStart, 2500)
                   : 1.15
            SoftGlow {
                anchors.fill: parent
                glowRadius: 56
                spread: 0.2
                cornerRadius: 80
                color: DesignTokens.withOpacity(DesignTokens.paletteIndigo, 0.4)
            }
        }
        SoftGlow {
            anchors.centerIn: parent
            width: 90 + 48
            height: 90 + 48
            glowRadius: 24
            cornerRadius: 69
            color: DesignTokens.withOpacity(DesignTokens.paletteIndigo, 0.6)
        }
        Rectangle {
            anchors.centerIn: parent
            width: 90
            height: 90
            radius: 45
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: DesignTokens.paletteIndigo }
                GradientStop { position: 1; color: DesignTokens.paletteViolet }
            }
            Icon {
                anchors.centerIn: parent
                symbol: "target"
                size: 40
                color: "white"
            }
        }
        Component.onCompleted: {
            root._pulseStart = AmbientClock.elapsed
            root._breathing = !root.animateOrb
            root.animateOrb = true
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Velmora"
            font: ThemeManager.font(44, Font.Bold)
            color: ThemeManager.textPrimary
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: tagline.implicitWidth
            height: tagline.implicitHeight
            Text {
                id: tagline
                textFormat: Text.PlainText
                text: "Define. Track. Achieve."
                font: ThemeManager.font(18, Font.DemiBold)
                color: "white"
                visible: false
            }
            LinearGradient {
                anchors.fill: parent
                source: tagline
                start: Qt.point(0, 0)
                end: Qt.point(width, 0)
                gradient: Gradient {
                    GradientStop { position: 0; color: DesignTokens.paletteIndigo }
                    GradientStop { position: 1; color: DesignTokens.paletteCyan }
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: "A premium goal tracking experience\ninspired by thoughtful desktop design."
            font: ThemeManager.font(15, Font.Normal)
            color: ThemeManager.textSecondary
            lineHeightMode: Text.FixedHeight
            lineHeight: font.pixelSize * 1.2 + 5
        }
    }

    OnboardingPrimaryButton {
        objectName: "getStartedButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Get Started"
        onClicked: root.flow.goToStep(1)
    }
}
