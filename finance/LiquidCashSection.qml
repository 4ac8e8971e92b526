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

    // The rows' heights are fixed, so the section's height is known from the
    // number of accounts before its column has placed them. Taken from the
    // column, the page first laid the section out as a bare header, and what
    // stands below it looked to be within the first frame: the chart was
    // made for that frame and dropped again as the rows pushed it out.
    implicitHeight: header.height + 1 + emptyState.height
                    + (rowCount > 0 ? rowCount * rowPitch - 1 : 0)
    readonly property int rowCount: viewModel ? viewModel.bankAccounts.count : 0
    // A bank account row with the divider under it; the last row has none.
    readonly property int rowPitch: 41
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
            id: emptyState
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
                made: root.firstFramePast || header.height + 1 + index * root.rowPitch < root.firstFrameBottom
                onEditRequested: root.editRequested(key)
                onDeleteRequested: root.viewModel.deleteBankAccount(key)
            }
        }
    }
}
