import QtQuick
import QtQuick.Controls
import Velmora

// Our owner-authentication prompt: the reason, the account's password, and
// the two answers. The password goes to the authenticator and nowhere else.
FocusScope {
    id: root

    property FinanceAuthViewModel authVM

    implicitWidth: 400
    implicitHeight: content.implicitHeight + 48

    Column {
        id: content
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 16

        Row {
            spacing: 10
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "lock.shield.fill"
                size: 22
                color: DesignTokens.palettePurple
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: "Velmora"
                font: ThemeManager.font(16, Font.DemiBold)
                color: ThemeManager.textPrimary
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "authReason"
            width: parent.width
            text: root.authVM ? root.authVM.reason : ""
            font: ThemeManager.font(13)
            color: ThemeManager.textSecondary
            wrapMode: Text.Wrap
        }
        TextField {
            id: password
            objectName: "authPasswordField"
            width: parent.width
            focus: true
            echoMode: TextInput.Password
            placeholderText: "Password"
            enabled: !!root.authVM && !root.authVM.checking
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
            Accessible.name: "Password"
            onAccepted: root.submit()
        }
        Row {
            anchors.right: parent.right
            spacing: 12
            TextButton {
                objectName: "authCancelButton"
                text: "Cancel"
                font: ThemeManager.font(13, Font.Medium)
                textColor: ThemeManager.textSecondary
                enabled: !!root.authVM && !root.authVM.checking
                onClicked: root.authVM.cancelPrompt()
            }
            FilledButton {
                objectName: "authSubmitButton"
                text: root.authVM && root.authVM.checking ? "Checking…" : "Authenticate"
                font: ThemeManager.font(13, Font.Medium)
                fillColor: DesignTokens.palettePurple
                enabled: !!root.authVM && !root.authVM.checking
                onClicked: root.submit()
            }
        }
    }

    Component.onCompleted: password.forceActiveFocus()

    // The field goes to the view model whole: reading its text here would
    // make a script copy of the password that nothing can wipe.
    function submit() {
        root.authVM.submitPasswordFrom(password)
    }
}
