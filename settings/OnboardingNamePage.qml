import QtQuick
import Velmora

// Page 2: the user's name (kept only for the closing page's greeting).
Column {
    id: root

    required property OnboardingViewModel flow
    readonly property Item initialFocus: field

    spacing: 32
    padding: 48

    OnboardingIconBadge {
        anchors.horizontalCenter: parent.horizontalCenter
        tint: DesignTokens.paletteCyan
        symbol: "person.fill"
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "What's your name?"
            font: ThemeManager.font(30, Font.Bold)
            color: ThemeManager.textPrimary
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "We'll personalise your experience"
            font: ThemeManager.font(15, Font.Normal)
            color: ThemeManager.textSecondary
        }
    }
    OnboardingTextField {
        id: field
        objectName: "nameField"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 340
        textSize: 22
        gradientBorder: true
        placeholderText: "Your name"
        text: root.flow.name
        onTextEdited: root.flow.name = text
        onAccepted: if (continueButton.enabled) continueButton.clicked()
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        OnboardingSecondaryButton {
            objectName: "nameBackButton"
            anchors.verticalCenter: parent.verticalCenter
            text: "Back"
            onClicked: root.flow.goToStep(0)
        }
        OnboardingPrimaryButton {
            id: continueButton
            objectName: "continueButton"
            anchors.verticalCenter: parent.verticalCenter
            text: "Continue"
            enabled: root.flow.canContinue
            onClicked: root.flow.goToStep(2)
        }
    }
}
