import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One bucket of the deadlines page: its header with the count, then its goal
// cards and its money cards. Absent while both lists are empty.
StaggeredAppearModifier {
    id: root

    property string title
    property string symbol
    property color tint
    property KeyedRowsModel goals
    property KeyedRowsModel finance
    property DeadlinesViewModel viewModel
    readonly property int total: (goals ? goals.count : 0) + (finance ? finance.count : 0)
    // The part of the section in view, in its own coordinates (the page
    // follows its scrolling); everything while no page says.
    property real viewTop: -Infinity
    property real viewBottom: Infinity
    property real goalCardHeight: 92
    property real financeCardHeight: 84

    readonly property real cardSpacing: 16

    // A card costs a few milliseconds to make, so the first frame makes only
    // the cards whose places lie above the view's bottom, and scrolling makes
    // each as its place comes in; a card made is kept. The rows not yet
    // reached are one spacer as tall as their cards will be, so the page has
    // its whole height at once. A section far down the page makes none until
    // the page's layout has placed it.
    FirstRowsModel { id: madeGoals; sourceModel: root.goals }
    FirstRowsModel { id: madeFinance; sourceModel: root.finance }
    readonly property real goalsTop: header.implicitHeight + cardSpacing
    readonly property int goalCount: goals ? goals.count : 0
    readonly property real financeTop: goalsTop + goalCount * (goalCardHeight + cardSpacing)
    function rowsAbove(top, step, count) {
        return Math.max(0, Math.min(count, Math.ceil((viewBottom - top) / step)))
    }
    readonly property int goalsReached: y > 0 ? rowsAbove(goalsTop, goalCardHeight + cardSpacing, goalCount) : 0
    readonly property int financeReached: y > 0 ? rowsAbove(financeTop, financeCardHeight + cardSpacing,
                                                             finance ? finance.count : 0) : 0
    onGoalsReachedChanged: madeGoals.limit = Math.max(madeGoals.limit, goalsReached)
    onFinanceReachedChanged: madeFinance.limit = Math.max(madeFinance.limit, financeReached)

    visible: total > 0

    ColumnLayout {
        width: root.width
        spacing: root.cardSpacing

        RowLayout {
            id: header
            spacing: 8
            Icon { symbol: root.symbol; size: 14; color: root.tint }
            Label {
                text: root.title
                font: ThemeManager.font(18, Font.DemiBold)
                color: ThemeManager.textPrimary
            }
            Label {
                objectName: "sectionCount"
                text: "(" + root.total + ")"
                font: ThemeManager.font(14, Font.Normal)
                color: ThemeManager.textMuted
            }
        }
        Repeater {
            model: madeGoals
            delegate: DeadlineCardView {
                Layout.fillWidth: true
                urgencyColor: root.tint
                viewModel: root.viewModel
                Component.onCompleted: if (implicitHeight > 0) root.goalCardHeight = implicitHeight
            }
        }
        Item {
            readonly property int rest: root.goalCount - madeGoals.count
            Layout.fillWidth: true
            Layout.preferredHeight: rest * (root.goalCardHeight + root.cardSpacing) - root.cardSpacing
            visible: rest > 0
        }
        Repeater {
            model: madeFinance
            delegate: FinanceDeadlineCardView {
                Layout.fillWidth: true
                Component.onCompleted: if (implicitHeight > 0) root.financeCardHeight = implicitHeight
            }
        }
        Item {
            readonly property int rest: (root.finance ? root.finance.count : 0) - madeFinance.count
            Layout.fillWidth: true
            Layout.preferredHeight: rest * (root.financeCardHeight + root.cardSpacing) - root.cardSpacing
            visible: rest > 0
        }
    }
}
