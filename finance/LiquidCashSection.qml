import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The bank accounts with their total; add, edit and delete.
Rectangle {
    id: root

    property OverviewViewModel viewModel
    // How far down the section the page's first frame shows, and whether
    // that frame is past: a row below it is made on the turn after.
    property real firstFrameBottom: Infinity
    property bool firstFramePast: true
    signal addRequested()
    signal editRequested(string key)

    implicitHeight: column.implicitHeight
    radius: 18
    color: ThemeManager.backgroundSecondary
    border.width: 1
    border.color: DesignTokens.glassFill

    Column {
        id: column
        width: parent.width

        RowLayout {
            id: header
            x: 16
            width: parent.width - 32
            height: 56
            Row {
                spacing: 4
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "building.columns.fill"
                    size: 13
                    color: DesignTokens.paletteIndigo
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Liquid Cash"
                    font: ThemeManager.font(15, Font.DemiBold)
                    color: ThemeManager.textPrimary
                }
            }
            Item { Layout.fillWidth: true }
            Text {
                textFormat: Text.PlainText
                objectName: "liquidCashTotal"
                text: root.viewModel ? root.viewModel.totalBankBalanceText : ""
                font: ThemeManager.font(16, Font.Bold)
                color: DesignTokens.paletteIndigo
            }
            IconButton {
                objectName: "addBankAccountButton"
                symbol: "plus"
                iconSize: 12
                iconColor: DesignTokens.paletteIndigo
                inset: 5
                Accessible.name: "Add Account"
                background: Rectangle {
                    radius: 8
                    color: DesignTokens.withOpacity(DesignTokens.paletteIndigo, 0.1)
                }
                onClicked: root.addRequested()
                FocusRing { radius: 8 }
            }
        }

        Rectangle {
            x: 16
            width: parent.width - 32
            height: 1
            color: DesignTokens.glassBorder
        }

        // Made only while there is no account to list.
        Loader {
            width: parent.width
            active: !root.viewModel || root.viewModel.bankAccounts.count === 0
            sourceComponent: Column {
                objectName: "bankAccountsEmpty"
                topPadding: 24
                bottomPadding: 24
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "No bank accounts added yet"
                    font: ThemeManager.font(13)
                    color: ThemeManager.textMuted
                }
                TextButton {
                    objectName: "addFirstAccountButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "+ Add Account"
                    font: ThemeManager.font(13, Font.Medium)
                    textColor: DesignTokens.paletteIndigo
                    onClicked: root.addRequested()
                }
            }
        }

        Repeater {
            model: root.viewModel ? root.viewModel.bankAccounts : null
            delegate: BankAccountRow {
                required property int index
                width: column.width
                // Every row above it is as tall as a row with its divider.
                made: root.firstFramePast || header.height + 1 + index * 41 < root.firstFrameBottom
                onEditRequested: root.editRequested(key)
                onDeleteRequested: root.viewModel.deleteBankAccount(key)
            }
        }
    }
}
