import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The top of the income card: the month's total with the add button and a
// divider, or, in a month without income, the question.
ColumnLayout {
    id: root

    property CashFlowViewModel viewModel
    readonly property bool empty: !viewModel || !viewModel.hasIncomes

    spacing: 16

    Text {
        textFormat: Text.PlainText
        visible: root.empty
        text: "What's your income this month?"
        font: ThemeManager.font(16, Font.DemiBold)
        color: ThemeManager.textPrimary
    }

    RowLayout {
        visible: !root.empty
        Layout.fillWidth: true
        ColumnLayout {
            spacing: 4
            FinanceCaption { text: "Monthly Income" }
            Text {
                textFormat: Text.PlainText
                objectName: "monthlyIncomeTotal"
                text: root.viewModel ? root.viewModel.totalIncomeText : ""
                font: ThemeManager.font(24, Font.Bold)
                color: DesignTokens.paletteEmerald
            }
        }
        Item { Layout.fillWidth: true }
        IconButton {
            objectName: "addIncomeButton"
            symbol: "plus"
            iconSize: 13
            iconColor: "white"
            inset: 6
            Accessible.name: "Add income"
            background: Rectangle {
                radius: 8
                color: DesignTokens.paletteEmerald
            }
            onClicked: root.viewModel.openInlineIncomeEntry()
            FocusRing { radius: 8 }
        }
    }

    Rectangle {
        visible: !root.empty
        Layout.fillWidth: true
        implicitHeight: 1
        color: DesignTokens.glassBorder
    }
}
