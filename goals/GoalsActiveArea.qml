import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The Active tab: the category chips, then the filtered goals as rows or as a
// grid of cards, or the empty state.
Item {
    id: root

    required property GoalsViewModel viewModel
    readonly property bool grid: viewModel.isGridMode
    readonly property GoalListModel goals: viewModel.activeGoals
    // Opens on the turn after the frame that first shows the page, so what
    // waits behind it never holds that frame back.
    FirstFrameGate { id: firstFrame }

    Component {
        id: chipRowComponent
        Flickable {
            width: root.width
            height: chips.implicitHeight + 32
            contentWidth: chips.implicitWidth + 64
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            RowLayout {
                id: chips
                x: 32
                y: 16
                spacing: 8
                Repeater {
                    model: root.viewModel.categories
                    // A plain item rather than a button control, as the
                    // grid's cards are: a control per chip is a good part of
                    // what the page costs to show. Tab reaches it, Space or
                    // Return chooses it, and a ring shows while the keyboard
                    // holds it.
                    Item {
                        id: chip
                        required property string modelData
                        readonly property bool selected: root.viewModel.filterCategory === modelData
                        readonly property bool hovered: hover.hovered
                        function choose() { root.viewModel.filterCategory = modelData }
                        objectName: "chip_" + modelData
                        implicitWidth: label.implicitWidth + 32
                        implicitHeight: label.implicitHeight + 10
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData
                        Accessible.onPressAction: choose()
                        Keys.onSpacePressed: event => { if (!event.isAutoRepeat) chip.choose() }
                        Keys.onReturnPressed: event => { if (!event.isAutoRepeat) chip.choose() }
                        Keys.onEnterPressed: event => { if (!event.isAutoRepeat) chip.choose() }
                        HoverHandler { id: hover }
                        TapHandler { onTapped: chip.choose() }
                        Rectangle {
                            anchors.fill: parent
                            radius: height / 2
                            color: chip.hovered ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(1, 1, 1, 0.04)
                            border.width: chip.selected ? 0 : 1
                            border.color: Qt.rgba(1, 1, 1, 0.07)
                            Rectangle {
                                anchors.fill: parent
                                radius: parent.radius
                                opacity: chip.selected ? 1 : 0
                                Behavior on opacity { NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy } }
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: DesignTokens.paletteIndigo }
                                    GradientStop { position: 1; color: DesignTokens.paletteViolet }
                                }
                            }
                        }
                        Text {
                            id: label
                            textFormat: Text.PlainText
                            x: 16
                            y: 5
                            width: chip.width - 32
                            height: chip.height - 10
                            text: chip.modelData
                            font: ThemeManager.font(12, Font.Medium)
                            color: chip.selected ? "white" : ThemeManager.textSecondary
                        }
                        // The ring stands its gap (2) and line (2) outside the capsule.
                        FocusRing { radius: chip.height / 2 + 4 }
                    }
                }
            }
        }
    }

    Component {
        id: emptyStateComponent
        Item {
            width: root.width
            height: root.goals.count === 0 ? emptyColumn.implicitHeight + 80 + 32 : 32
            ColumnLayout {
                id: emptyColumn
                visible: root.goals.count === 0
                anchors.horizontalCenter: parent.horizontalCenter
                y: 80
                spacing: 24
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "target"
                    size: 52
                    color: DesignTokens.withOpacity(DesignTokens.paletteIndigo, 0.7)
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "emptyStateText"
                    Layout.alignment: Qt.AlignHCenter
                    text: root.viewModel.emptyStateText
                    font: ThemeManager.font(20, Font.DemiBold)
                    color: ThemeManager.textSecondary
                }
                AbstractButton {
                    objectName: "createFirstGoalButton"
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.viewModel.searchText.length === 0
                    onClicked: root.viewModel.showCreateGoal = true
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: "Create First Goal"
                        font: ThemeManager.font(14, Font.Medium)
                        color: DesignTokens.paletteIndigo
                    }
                    background: null
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "goalList"
        anchors.fill: parent
        visible: !root.grid
        model: root.grid ? null : root.goals
        spacing: 8
        // The first frame builds only the rows in sight; those just beyond
        // the edges (the next stop of Tab, the next line of a scroll) follow
        // once the page is on screen.
        cacheBuffer: firstFrame.open ? 320 : 0
        boundsBehavior: Flickable.StopAtBounds
        // The chips and the empty state belong to whichever view shows; the
        // hidden one builds none.
        header: root.grid ? null : chipRowComponent
        footer: root.grid ? null : emptyStateComponent
        reuseItems: false
        // The row is the delegate itself and takes the model's figures as
        // its own required properties: a wrapper would bind each of them
        // once more for every row built.
        delegate: GoalRowView {
            id: row
            required property string objectId
            required property string rowDeadlineText
            required property double appearDelay
            required titleText
            required isHidden
            required isSelected
            required categoryText
            required goalColor
            required priority
            required progress
            required percentText
            required streak
            required needsMoney
            required moneyText
            required hasDeadline
            required deadlineTone
            required effortText
            x: 32
            width: list.width - 64
            height: implicitHeight
            // Once built, the row fades in while it rises 16 px into place,
            // appearDelay seconds later. A row the list adds later also
            // fades in by the list's own transition, which runs addFade.
            AppearMotion {
                id: motion
                delay: row.appearDelay
            }
            property real addFade: 1
            opacity: motion.appear * addFade
            transform: Translate { y: 16 * (1 - motion.appear) }
            objectName: "goalRow_" + row.titleText
            deadlineText: row.rowDeadlineText
            onTapped: root.viewModel.toggleSelection(row.objectId)
            onToggleHidden: AppViewModel.toggleGoalHidden(row.objectId)
            onDeleteRequested: root.viewModel.deleteGoal(row.objectId)
            onAchieveRequested: root.viewModel.requestAchieve(row.objectId)
        }
        add: Transition { NumberAnimation { property: "addFade"; from: 0; to: 1; duration: 220 } }
        displaced: Transition { NumberAnimation { property: "y"; duration: Motion.springStandardDuration; easing: Motion.springStandard } }
        move: Transition { NumberAnimation { property: "y"; duration: Motion.springStandardDuration; easing: Motion.springStandard } }
    }

    // One card of the grid: a plain item with tap handlers rather than a
    // button control, since a control per card is a good part of what a new
    // card costs.
    component CardCell: AppearMotion {
        id: cell
        property var goal: ({})
        readonly property string objectId: goal.objectId || ""
        readonly property string titleText: goal.titleText || ""
        implicitHeight: card.implicitHeight

        // Once built, the card fades in while it rises 16 px into place,
        // appearDelay seconds later, as the list's rows do.
        delay: cell.goal.appearDelay || 0

        Item {
            id: cellButton
            objectName: "goalCard_" + cell.titleText
            width: cell.width
            height: cell.height
            opacity: cell.appear
            transform: Translate { y: 16 * (1 - cell.appear) }
            Accessible.role: Accessible.Button
            Accessible.name: cell.titleText
            // One stop of the page's Tab order: Space or Return selects the
            // card, the menu key offers its context menu.
            activeFocusOnTab: true
            Keys.onSpacePressed: root.viewModel.toggleSelection(cell.objectId)
            Keys.onReturnPressed: root.viewModel.toggleSelection(cell.objectId)
            Keys.onEnterPressed: root.viewModel.toggleSelection(cell.objectId)
            Keys.onMenuPressed: cardMenu.get().popup(cellButton, 24, 24)
            // Cards row by row, each before its eye button, however the
            // lines were built while scrolling.
            Keys.onTabPressed: event => gridTabOrder.step(event, true)
            Keys.onBacktabPressed: event => gridTabOrder.step(event, false)
            TapHandler {
                onTapped: root.viewModel.toggleSelection(cell.objectId)
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: cardMenu.get().popup()
            }
            GoalCardView {
                id: card
                objectName: "goalCardView"
                width: parent.width
                goalId: cell.objectId
                titleText: cell.titleText
                isHidden: cell.goal.isHidden || false
                categoryText: cell.goal.categoryText || ""
                // An empty cell (the odd last line) is never shown.
                goalColor: cell.goal.goalColor ?? "transparent"
                priority: cell.goal.priority || 2
                momentum: cell.goal.momentum || "coasting"
                progress: cell.goal.progress || 0
                streak: cell.goal.streak || 0
                hasDeadline: cell.goal.hasDeadline || false
                daysRemaining: cell.goal.daysRemaining || 0
                deadlineText: cell.goal.cardDeadlineText || ""
                onToggleHidden: AppViewModel.toggleGoalHidden(cell.objectId)
                keyTarget: cellButton
            }
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: "transparent"
                border.width: 2
                border.color: cell.goal.isSelected ? card.goalColor : "transparent"
            }
            FocusRing { radius: 21; z: 10 }
            OnDemand {
                id: cardMenu
                parentItem: cellButton
                component: Component {
                    Menu {
                        MenuItem {
                            text: "Mark as Achieved"
                            icon.name: "trophy.fill"
                            onTriggered: root.viewModel.requestAchieve(cell.objectId)
                        }
                        MenuItem {
                            text: "Delete Goal"
                            icon.name: "trash"
                            ControlStyle.destructive: true
                            onTriggered: root.viewModel.deleteGoal(cell.objectId)
                        }
                    }
                }
            }
        }
    }

    // The grid: two columns, 32 from the page's edges and 16 apart. Each
    // line is as tall as its taller card, and lines are built as they come
    // into view, so a filter that changes which goals show builds only the
    // visible ones in its frame.
    RowPairsModel {
        id: gridLines
        source: root.grid ? root.goals : null
    }
    ListView {
        id: gridView
        objectName: "goalGrid"
        anchors.fill: parent
        visible: root.grid
        model: gridLines
        spacing: 16
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        header: root.grid ? chipRowComponent : null
        footer: root.grid ? emptyStateComponent : null
        readonly property real cardWidth: Math.floor((width - 64 - 16) / 2)
        delegate: Item {
            id: line
            required property var first
            required property var second
            required property bool hasSecond
            width: gridView.width
            height: Math.max(leftCard.implicitHeight, line.hasSecond ? rightCard.implicitHeight : 0)
            CardCell {
                id: leftCard
                x: 32
                width: gridView.cardWidth
                height: implicitHeight
                goal: line.first
            }
            CardCell {
                id: rightCard
                x: 32 + gridView.cardWidth + 16
                width: gridView.cardWidth
                height: implicitHeight
                visible: line.hasSecond
                goal: line.second
            }
        }
    }

    ListTabOrder {
        id: gridTabOrder
        view: gridView
    }
}
