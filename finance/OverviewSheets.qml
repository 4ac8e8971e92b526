import QtQuick
import Velmora

// The overview's entry sheets. What they hand back is stored by the view
// model, which touches no balance.
Item {
    id: root

    property OverviewViewModel viewModel
    // The account the account sheet edits; empty to add one.
    property string editingKey

    function openIncome() { incomeSheet.open() }
    function openExpense() { expenseSheet.open() }
    function openInvestment() { investmentSheet.open() }
    function openBankAccount(key) {
        editingKey = key
        accountSheet.open()
    }

    EntrySheetPopup {
        id: incomeSheet
        objectName: "overviewIncomeSheet"
        sheet: Component {
            AddIncomeSheet {
                onSaved: values => root.viewModel.insertIncome(values)
            }
        }
    }
    EntrySheetPopup {
        id: expenseSheet
        objectName: "overviewExpenseSheet"
        sheet: Component {
            // No account and no goal are offered here: an expense entered on
            // the overview moves no balance.
            AddExpenseSheet {
                creditCards: root.viewModel.creditCardChoices()
                bankAccounts: []
                moneyGoals: []
                presetExpenseType: "dynamic"
                hideTypePicker: false
                onSaved: values => root.viewModel.insertExpense(values)
            }
        }
    }
    EntrySheetPopup {
        id: investmentSheet
        objectName: "overviewInvestmentSheet"
        sheet: Component {
            AddInvestmentSheet {
                onSaved: values => root.viewModel.insertInvestment(values)
            }
        }
    }
    EntrySheetPopup {
        id: accountSheet
        objectName: "bankAccountSheet"
        sheet: Component {
            AddBankAccountSheet {
                editing: root.editingKey.length > 0 ? root.viewModel.bankAccountValues(root.editingKey) : ({})
                onSaved: values => {
                    if (root.editingKey.length > 0)
                        root.viewModel.updateBankAccount(root.editingKey, values.name, values.balance)
                    else
                        root.viewModel.addBankAccount(values.name, values.balance)
                }
            }
        }
    }
}
