import QtQuick
import Velmora

// The allocations page's entry sheets; the view model stores what they hand
// back and keeps the balances in step.
Item {
    id: root

    property CashFlowViewModel viewModel

    function addExpense(type) {}
    function editExpense(key) {}
    function editIncome(key) {}
}
