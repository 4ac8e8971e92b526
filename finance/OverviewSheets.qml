import QtQuick
import Velmora

// The overview's entry sheets. What they hand back is stored by the view
// model, which touches no balance. Each sheet's popup is made the first time
// it opens (and kept): most visits open none, and the page shows sooner
// without them.
Item {
    id: root

    property OverviewViewModel viewModel
    // The account the account sheet edits; empty to add one.
    property string editingKey

    function openIncome() { present(incomeSheet) }
    function openExpense() { present(expenseSheet) }
    function openInvestment() { present(investmentSheet) }
    function openBankAccount(key) {
        editingKey = key
        present(accountSheet)
    }
    function present(loader) {
        loader.active = true
        loader.item.open()
    }

    Loader {
        id: incomeSheet
        active: false
        sourceComponent: EntrySheetPopup {
            objectName: "overviewIncomeSheet"
            sheet: Component {
                AddIncomeSheet {
                    onSaved: values => root.viewModel.insertIncome(values)
                }
            }
        }
    }
    Loader {
        id: expenseSheet
        active: false
        sourceComponent: EntrySheetPopup {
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
    }
    Loader {
        id: investmentSheet
        active: false
        sourceComponent: EntrySheetPopup {
            objectName: "overviewInvestmentSheet"
            sheet: Component {
                AddInvestmentSheet {
                    onSaved: values => root.viewModel.insertInvestment(values)
                }
            }
        }
    }
    Loader {
        id: accountSheet
        active: false
        sourceComponent: EntrySheetPopup {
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
}
