import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The inline income entry: the account to credit and the amount.
ColumnLayout {
    id: root

    property CashFlowViewModel viewModel

    spacing: 16

    FinanceCaption { text: "Bank Account" }

    // Its items arrive with the view model; the choice shown is looked up in
    // them each time either changes, so "None" shows when no account exists.
    ChoicePicker {
        objectName: "incomeAccountPicker"
        Layout.fillWidth: true
        title: "Bank Account"
        items: root.viewModel ? root.viewModel.bankAccountOptions : []
        currentValue: root.viewModel ? root.viewModel.inlineBankID : ""
        onActivated: value => root.viewModel.inlineBankID = value
        Component.onCompleted: if (root.viewModel) root.viewModel.preselectIncomeAccount()
    }

    RowLayout {
        spacing: 16
        Layout.fillWidth: true
        TextField {
            id: amountField
            objectName: "incomeAmountField"
            Layout.fillWidth: true
            placeholderText: "Enter amount"
            font: ThemeManager.font(14)
            text: root.viewModel ? root.viewModel.inlineAmountText : ""
            onTextEdited: root.viewModel.inlineAmountText = text
            onAccepted: if (setButton.enabled) setButton.clicked()
            Accessible.name: "Income amount"
        }
        FilledButton {
            id: setButton
            objectName: "setIncomeButton"
            text: "Set"
            font: ThemeManager.font(14, Font.Medium)
            fillColor: enabled ? DesignTokens.paletteEmerald
                               : DesignTokens.withOpacity(DesignTokens.paletteEmerald, 0.4)
            enabled: !!root.viewModel && root.viewModel.inlineAmountParses
            onClicked: root.viewModel.insertInlineIncome()
        }
    }
}
