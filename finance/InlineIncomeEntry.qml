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

    ComboBox {
        id: accountPicker
        objectName: "incomeAccountPicker"
        Layout.fillWidth: true
        model: root.viewModel ? root.viewModel.bankAccountOptions : []
        textRole: "name"
        valueRole: "id"
        Accessible.name: "Bank Account"
        currentIndex: root.viewModel ? indexOfValue(root.viewModel.inlineBankID) : 0
        onActivated: root.viewModel.inlineBankID = currentValue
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
