import QtQuick
import Velmora

// The overview's entry sheets: what they hand back is stored by the view
// model, which touches no balance.
Item {
    id: root

    property OverviewViewModel viewModel

    function openIncome() {}
    function openExpense() {}
    function openInvestment() {}
    function openBankAccount(key) {}
}
