import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Monthly Allocations: one month's income, its fixed allocations drawn as
// a donut, and its dynamic spending. Every income and expense entered here
// moves its bank account's balance with it. The cards are one list, so a
// month of thousands of entries builds only the rows in view.
Item {
    id: root

    readonly property CashFlowViewModel viewModel: vm

    CashFlowViewModel {
        id: vm
        objectName: "cashFlowViewModel"
    }

    Rectangle {
        anchors.fill: parent
        color: ThemeManager.backgroundPrimary
    }

    ListView {
        id: list
        objectName: "cashFlowList"
        anchors.fill: parent
        leftMargin: 32
        rightMargin: 32
        bottomMargin: 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        keyNavigationEnabled: false
        model: vm.pageRows
        ScrollBar.vertical: ScrollBar {}

        header: ColumnLayout {
            width: list.width - 64
            spacing: 32
            Item { Layout.preferredHeight: 0 }
            ColumnLayout {
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    text: "Monthly Allocations"
                    font: ThemeManager.font(24, Font.DemiBold)
                    color: ThemeManager.textPrimary
                }
                Text {
                    textFormat: Text.PlainText
                    text: "Plan where your money goes"
                    font: ThemeManager.font(14)
                    color: ThemeManager.textSecondary
                }
            }
            RowLayout {
                spacing: 16
                MonthChevron {
                    objectName: "previousMonthButton"
                    symbol: "chevron.left"
                    Accessible.name: "Previous month"
                    onClicked: vm.previousMonth()
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "monthTitle"
                    Layout.minimumWidth: 140
                    horizontalAlignment: Text.AlignHCenter
                    text: vm.monthTitle
                    font: ThemeManager.font(16, Font.Medium)
                    color: ThemeManager.textPrimary
                }
                MonthChevron {
                    objectName: "nextMonthButton"
                    symbol: "chevron.right"
                    Accessible.name: "Next month"
                    onClicked: vm.nextMonth()
                }
                Item { Layout.fillWidth: true }
            }
            Item { Layout.preferredHeight: 0 }
        }

        delegate: CashFlowPageRow {
            width: list.width - 64
            viewModel: vm
            onEditIncome: key => sheets.editIncome(key)
            onEditExpense: key => sheets.editExpense(key)
            onAddExpense: type => sheets.addExpense(type)
        }
    }

    CashFlowSheets {
        id: sheets
        viewModel: vm
    }
}
