import QtQuick
import Velmora

// Stands in for the first-run flow until it is built. It covers the window
// and only closes itself: the flow's own "onboardingComplete" flag is left to
// the real flow, so it still runs once it exists.
Rectangle {
    color: ThemeManager.backgroundPrimary

    AuroraBackground {
        anchors.fill: parent
    }

    // Nothing behind the first-run flow takes clicks.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
    }

    OverlayCard {
        anchors.centerIn: parent
        title: "Velmora"
        subtitle: qsTr("Define. Track. Achieve.")
        buttonText: qsTr("Get Started")
        onActivated: AppViewModel.completeOnboarding()
    }
}
