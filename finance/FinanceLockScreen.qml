import QtQuick
import QtQuick.Controls
import Velmora

// Covers the finance section until the owner authenticates.
Rectangle {
    id: root

    property FinanceAuthViewModel authVM

    color: ThemeManager.backgroundPrimary

    // Clicks and the wheel stop here.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width, 520)
        spacing: 32

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "lock.shield.fill"
            size: 56
            weight: Font.Light
            color: DesignTokens.palettePurple
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Finance is Locked"
                font: ThemeManager.font(22, Font.DemiBold)
                color: ThemeManager.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Authenticate to view your financial data"
                font: ThemeManager.font(14)
                color: ThemeManager.textSecondary
            }
        }

        Text {
            textFormat: Text.PlainText
            objectName: "lockErrorMessage"
            visible: !!root.authVM && root.authVM.hasError
            x: 48
            width: parent.width - 96
            text: root.authVM ? root.authVM.errorMessage : ""
            font: ThemeManager.font(12)
            color: DesignTokens.paletteCrimson
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        AbstractButton {
            id: authenticateButton
            objectName: "authenticateButton"
            anchors.horizontalCenter: parent.horizontalCenter
            focusPolicy: Qt.StrongFocus
            focus: true
            hoverEnabled: true
            leftPadding: 48
            rightPadding: 48
            topPadding: 16
            bottomPadding: 16
            scale: down ? 0.97 : 1
            Accessible.name: "Authenticate"
            contentItem: Row {
                spacing: 8
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "touchid"
                    size: 14
                    color: "white"
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Authenticate"
                    font: ThemeManager.font(14, Font.Medium)
                    color: "white"
                }
            }
            background: Rectangle {
                radius: 12
                color: authenticateButton.hovered ? Qt.lighter(DesignTokens.palettePurple, 1.08)
                                                  : DesignTokens.palettePurple
            }
            FocusRing { radius: 12 }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            onClicked: root.authVM.authenticate()
        }
    }
}
