import QtQuick
import Velmora

// Page 3: the first goal's title and colour, "Create Goal".
Column {
    id: root

    required property OnboardingViewModel flow
    readonly property Item initialFocus: titleField

    spacing: 32
    padding: 48

    OnboardingIconBadge {
        anchors.horizontalCenter: parent.horizontalCenter
        tint: DesignTokens.paletteIndigo
        symbol: "target"
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Set your first goal"
            font: ThemeManager.font(30, Font.Bold)
            color: ThemeManager.textPrimary
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "What do you want to achieve?"
            font: ThemeManager.font(15, Font.Normal)
            color: ThemeManager.textSecondary
        }
    }
    OnboardingTextField {
        id: titleField
        objectName: "goalTitleField"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 400
        textSize: 18
        placeholderText: "e.g. Run a half marathon"
        text: root.flow.goalTitle
        onTextEdited: root.flow.goalTitle = text
        onAccepted: if (createButton.enabled) createButton.clicked()
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "PICK A COLOR"
            font.family: ThemeManager.fontFamily
            font.pixelSize: 10
            font.letterSpacing: 1.5
            color: ThemeManager.textMuted
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Repeater {
                model: root.flow.colors
                delegate: OnboardingColorSwatch {
                    required property string modelData
                    objectName: "colorSwatch_" + modelData
                    hex: modelData
                    selected: root.flow.selectedColor === modelData
                    onClicked: root.flow.selectedColor = modelData
                }
            }
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        OnboardingSecondaryButton {
            objectName: "goalBackButton"
            anchors.verticalCenter: parent.verticalCenter
            text: "Back"
            onClicked: root.flow.goToStep(1)
        }
        OnboardingPrimaryButton {
            id: createButton
            objectName: "createGoalButton"
            anchors.verticalCenter: parent.verticalCenter
            text: "Create Goal"
            enabled: root.flow.canCreateGoal
            onClicked: root.flow.createGoalAndContinue()
        }
    }
}
