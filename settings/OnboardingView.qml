import QtQuick
import Velmora

// The first-run flow over the whole window: welcome, name, first goal, all
// set. Pages come in from the trailing edge and leave towards the leading
// one; nothing behind the flow takes input until "Let's Go".
Item {
    id: root

    readonly property OnboardingViewModel flow: flowModel
    // Shared by the welcome orb and the closing page's circle, as one flag.
    property bool animateOrb: false

    OnboardingViewModel {
        id: flowModel
        objectName: "onboardingViewModel"
    }

    AuroraBackground {
        anchors.fill: parent
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => { wheel.accepted = true }
    }

    Item {
        id: stepArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: indicator.top
        anchors.bottomMargin: 16

        Repeater {
            model: 4
            delegate: Loader {
                id: page
                required property int index
                readonly property int offset: index - flowModel.step
                // Only the page shown (and one leaving) is built.
                active: offset === 0 || opacity > 0
                anchors.verticalCenter: parent.verticalCenter
                x: (stepArea.width - width) / 2
                transform: Translate {
                    x: page.offset > 0 ? 80 : page.offset < 0 ? -80 : 0
                    Behavior on x { NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard } }
                }
                opacity: offset === 0 ? 1 : 0
                visible: opacity > 0
                enabled: offset === 0
                // A short window shrinks the page rather than cutting it.
                scale: item && item.implicitHeight > 0 ? Math.min(1, stepArea.height / item.implicitHeight) : 1
                focus: offset === 0
                // The page shown takes the keyboard where it asks for it
                // (the name and title fields), so typing starts at once.
                function takeFocus() {
                    if (offset === 0 && item && item.initialFocus)
                        item.initialFocus.forceActiveFocus(Qt.OtherFocusReason)
                }
                // Once the step's bindings (enabled, focus) have settled.
                onLoaded: Qt.callLater(takeFocus)
                onOffsetChanged: Qt.callLater(takeFocus)
                Behavior on opacity { NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard } }
                sourceComponent: [welcomePage, namePage, goalPage, allSetPage][index]
            }
        }
    }

    Component {
        id: welcomePage
        OnboardingWelcomePage {
            objectName: "welcomeStep"
            flow: flowModel
            animateOrb: root.animateOrb
            onAnimateOrbChanged: root.animateOrb = root.animateOrb || animateOrb
        }
    }
    Component {
        id: namePage
        OnboardingNamePage {
            objectName: "nameStep"
            flow: flowModel
        }
    }
    Component {
        id: goalPage
        OnboardingGoalPage {
            objectName: "goalStep"
            flow: flowModel
        }
    }
    Component {
        id: allSetPage
        OnboardingAllSetPage {
            objectName: "allSetStep"
            flow: flowModel
            animateOrb: root.animateOrb
        }
    }

    OnboardingStepIndicator {
        id: indicator
        objectName: "stepIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        step: flowModel.step
    }
}
