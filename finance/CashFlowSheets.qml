import QtQuick
import Velmora

// The allocations page's entry sheets; the view model stores what they hand
// back and keeps the balances in step.
Item {
    id: root

    property CashFlowViewModel viewModel
    property string presetType: "fixed"
    property string editingKey

    // A new fixed allocation is always fixed; a new dynamic expense may be
    // switched to fixed.
    function addExpense(type) {
        presetType = type
        editingKey = ""
        expenseSheet.open()
    }
    // A fixed expense keeps its type; any other may change it.
    function editExpense(key) {
        const values = viewModel.expenseValues(key)
        presetType = values.expenseType === "fixed" ? "fixed" : "dynamic"
        editingKey = key
        expenseSheet.open()
    }
    function editIncome(key) {
        editingKey = key
        incomeSheet.open()
    }

    EntrySheetPopup {
        id: expenseSheet
        objectName: "cashFlowExpenseSheet"
        sheet: Component {
            AddExpenseSheet {
                creditCards: root.viewModel.creditCardChoices()
                bankAccounts: root.viewModel.bankAccountChoices()
                moneyGoals: root.viewModel.moneyGoalChoices()
                presetExpenseType: root.presetType
                editing: root.editingKey.length > 0 ? root.viewModel.expenseValues(root.editingKey) : ({})
                hideTypePicker: root.presetType === "fixed"
                onSaved: values => {
                    if (root.editingKey.length > 0)
                        root.viewModel.updateExpense(root.editingKey, values)
                    else
                        root.viewModel.insertExpense(values)
                }
            }
        }
    }
    EntrySheetPopup {
        id: incomeSheet
        objectName: "cashFlowIncomeSheet"
        sheet: Component {
            AddIncomeSheet {
                editing: root.viewModel.incomeValues(root.editingKey)
                onSaved: values => root.viewModel.updateIncome(root.editingKey, values)
            }
        }
    }
}
