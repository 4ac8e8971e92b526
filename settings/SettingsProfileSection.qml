import QtQuick
import QtQuick.Controls
import Velmora

// The avatar with the name's initial, and the name itself, stored as typed.
Row {
    id: root

    required property SettingsViewModel viewModel

    spacing: 24

    Rectangle {
        width: 60
        height: 60
        radius: 30
        anchors.verticalCenter: parent.verticalCenter
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: DesignTokens.palettePurple }
            GradientStop { position: 1; color: DesignTokens.paletteCyan }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "avatarInitial"
            anchors.centerIn: parent
            text: root.viewModel.avatarInitial
            font: ThemeManager.font(24, Font.Bold)
            color: "white"
        }
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        width: Math.max(160, root.width - 84)

        TextField {
            objectName: "userNameField"
            width: Math.min(parent.width, 360)
            placeholderText: "Your name"
            text: root.viewModel.userName
            font: ThemeManager.font(18, Font.DemiBold)
            color: ThemeManager.textPrimary
            // Borderless: the name reads as the card's heading, in line with
            // the caption under it; Tab still shows the focus ring.
            background: null
            leftPadding: 0
            rightPadding: 0
            onTextEdited: root.viewModel.userName = text
        }
        Text {
            textFormat: Text.PlainText
            text: "Velmora User"
            font: ThemeManager.font(12, Font.Normal)
            color: ThemeManager.textSecondary
        }
    }
}
