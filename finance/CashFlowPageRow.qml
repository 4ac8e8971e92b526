import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One row of the allocations page: a part of the income card, the
// allocation card or the dynamic spending card, by its kind.
Item {
    id: row

    required property string kind
    required property bool first
    required property bool last
    required property string key
    required property var title
    required property var dateText
    required property var category
    required property var amountText
    required property var color
    property CashFlowViewModel viewModel

    signal editIncome(string key)
    signal editExpense(string key)
    signal addExpense(string type)

    readonly property bool dynamicCard: kind === "dynamicTop" || kind === "dynamic" || kind === "dynamicEmpty"
    readonly property real sidePadding: dynamicCard ? 0 : 16
    // The income and allocation cards set their parts 16 apart inside 16 of
    // padding; the spending card stacks its parts without gaps.
    readonly property real topGap: first ? (kind === "incomeTop" ? 0 : 32) : 0
    readonly property real topPadding: dynamicCard ? 0 : 16
    readonly property real bottomPadding: last && !dynamicCard ? 16 : 0

    implicitHeight: topGap + topPadding + content.implicitHeight + bottomPadding
    height: implicitHeight

    CashFlowCardSlice {
        y: row.topGap
        width: row.width
        height: row.height - row.topGap
        first: row.first
        last: row.last
        radius: row.dynamicCard ? 12 : 18
        borderColor: row.kind === "incomeTop" || row.kind === "income" || row.kind === "incomeEntry"
                     ? DesignTokens.withOpacity(DesignTokens.paletteEmerald, 0.25) : DesignTokens.glassFill
    }

    Loader {
        id: content
        x: row.sidePadding
        y: row.topGap + row.topPadding
        width: row.width - 2 * row.sidePadding
        height: implicitHeight
        sourceComponent: {
            switch (row.kind) {
            case "incomeTop": return incomeTop
            case "income": return incomeRow
            case "incomeEntry": return incomeEntry
            case "allocationTop": return allocationTop
            case "allocation": return allocationRow
            case "dynamicTop": return dynamicTop
            case "dynamic": return dynamicRow
            case "dynamicEmpty": return dynamicEmpty
            }
            return null
        }
    }

    Component {
        id: incomeTop
        IncomeSummary {
            viewModel: row.viewModel
        }
    }
    // A row set aside for reuse can be handed a row of another kind before
    // its loader changes component: until then the roles the old kind had
    // and the new one lacks read undefined.
    Component {
        id: incomeRow
        IncomeRow {
            key: row.key
            title: row.title ?? ""
            dateText: row.dateText ?? ""
            amountText: row.amountText ?? ""
            onEditRequested: row.editIncome(row.key.substring(6))
            onDeleteRequested: row.viewModel.deleteIncome(row.key.substring(6))
        }
    }
    Component {
        id: incomeEntry
        ColumnLayout {
            spacing: 16
            Rectangle {
                visible: row.viewModel.hasIncomes
                Layout.fillWidth: true
                implicitHeight: 1
                color: DesignTokens.glassBorder
            }
            InlineIncomeEntry {
                Layout.fillWidth: true
                viewModel: row.viewModel
            }
        }
    }
    Component {
        id: allocationTop
        AllocationSummary {
            viewModel: row.viewModel
            onAllocateRequested: row.addExpense("fixed")
        }
    }
    Component {
        id: allocationRow
        AllocationRow {
            key: row.key
            title: row.title ?? ""
            amountText: row.amountText ?? ""
            color: row.color ?? ""
            isLast: row.last
            onEditRequested: row.editExpense(row.key.substring(10))
            onDeleteRequested: row.viewModel.deleteExpense(row.key.substring(10))
        }
    }
    Component {
        id: dynamicTop
        DynamicSpendingHeader {
            viewModel: row.viewModel
            onAddRequested: row.addExpense("dynamic")
        }
    }
    Component {
        id: dynamicRow
        DynamicExpenseRow {
            key: row.key
            title: row.title ?? ""
            dateText: row.dateText ?? ""
            category: row.category ?? ""
            amountText: row.amountText ?? ""
            isLast: row.last
            onEditRequested: row.editExpense(row.key.substring(7))
            onDeleteRequested: row.viewModel.deleteExpense(row.key.substring(7))
        }
    }
    Component {
        id: dynamicEmpty
        Text {
            textFormat: Text.PlainText
            topPadding: 24
            bottomPadding: 24
            horizontalAlignment: Text.AlignHCenter
            text: "No dynamic expenses yet"
            font: ThemeManager.font(13)
            color: ThemeManager.textMuted
        }
    }
}
