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

    visible: total > 0

    ColumnLayout {
        width: root.width
        spacing: 16

        RowLayout {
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
            model: root.goals
            delegate: DeadlineCardView {
                Layout.fillWidth: true
                urgencyColor: root.tint
                viewModel: root.viewModel
            }
        }
        Repeater {
            model: root.finance
            delegate: FinanceDeadlineCardView {
                Layout.fillWidth: true
            }
        }
    }
}
