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

    // Further than any card is tall: a card whose top lies this far above the
    // view may still show its lower edge.
    readonly property real cardReach: 200

    // Whether a card's place lies in view: a card costs a few milliseconds to
    // make, so the first frame makes only those it shows and scrolling makes
    // each as it comes in, one or two a frame. Until the page's layout has
    // placed the section and the section its cards, every one of them sits
    // at the top: only the first card of a placed section counts as placed
    // there, and a section far down the page makes none before it is placed.
    // It reads the slot's top, never its height: making the card sizes the
    // slot while the layout is still placing it, which would ask again
    // whether the slot is near before that answer is given.
    function isNear(slot, index) {
        return (index === 0 ? root.y > 0 : slot.y > 0) && slot.y < viewBottom && slot.y + cardReach > viewTop
    }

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
        // A card is made when it comes into view and kept after,
        // so a long list shows at once; until then its place keeps the height
        // of the cards made so far.
        Repeater {
            model: root.goals
            delegate: Loader {
                id: goalSlot
                required property int index
                required property var model
                readonly property bool near: root.isNear(goalSlot, index)
                property bool seen: false
                onNearChanged: if (near) seen = true
                Component.onCompleted: seen = near
                Layout.fillWidth: true
                Layout.preferredHeight: item ? item.implicitHeight : root.goalCardHeight
                active: seen || near
                onLoaded: root.goalCardHeight = item.implicitHeight
                sourceComponent: DeadlineCardView {
                    title: goalSlot.model.title
                    priority: goalSlot.model.priority
                    category: goalSlot.model.category
                    goalColor: goalSlot.model.goalColor
                    progress: goalSlot.model.progress
                    deadlineMsecs: goalSlot.model.deadlineMsecs
                    urgencyColor: root.tint
                    viewModel: root.viewModel
                }
            }
        }
        Repeater {
            model: root.finance
            delegate: Loader {
                id: financeSlot
                required property int index
                required property var model
                readonly property bool near: root.isNear(financeSlot, index)
                property bool seen: false
                onNearChanged: if (near) seen = true
                Component.onCompleted: seen = near
                Layout.fillWidth: true
                Layout.preferredHeight: item ? item.implicitHeight : root.financeCardHeight
                active: seen || near
                onLoaded: root.financeCardHeight = item.implicitHeight
                sourceComponent: FinanceDeadlineCardView {
                    label: financeSlot.model.label
                    amountText: financeSlot.model.amountText
                    dueDateText: financeSlot.model.dueDateText
                    icon: financeSlot.model.icon
                    color: financeSlot.model.color
                }
            }
        }
    }
}
