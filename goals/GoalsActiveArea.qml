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
    // The least height of a row (its 52 and margins) and of a card (its
    // ring, bar, spacing and margins, whatever the font): what stands for
    // one not yet made must not be taller than it will be, or the list
    // would make too few in the first frame and the rest late.
    readonly property real rowLeastHeight: 84
    readonly property real cardLeastHeight: 120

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
        // once the rows in sight have come in, about one a frame, rather
        // than all in one frame.
        cacheBuffer: firstFrame.open && rowsToCome === 0 ? bufferReach : 0
        // Rows of the first frame not yet made.
        property int rowsToCome: 0
        property real bufferReach: 0
        boundsBehavior: Flickable.StopAtBounds
        // The chips and the empty state belong to whichever view shows; the
        // hidden one builds none.
        header: root.grid ? null : chipRowComponent
        footer: root.grid ? null : emptyStateComponent
        reuseItems: false
        // A row stays unseen until its motion begins, so the rows of the
        // page's first frame are made only then, one or two a frame, rather
        // than all in the frame that first shows the page. Until it is made
        // a row stands at the least height a row can have, so the list
        // makes at least every row the screen will show; those made later
        // by a scroll are made at once, as the list needs their height.
        delegate: Item {
            id: row
            required property string objectId
            required property string rowDeadlineText
            required property double appearDelay
            required property string titleText
            required property bool isHidden
            required property bool isSelected
            required property string categoryText
            required property color goalColor
            required property int priority
            required property double progress
            required property string percentText
            required property int streak
            required property bool needsMoney
            required property string moneyText
            required property bool hasDeadline
            required property string deadlineTone
            required property string effortText
            x: 32
            width: list.width - 64
            height: face.item ? face.item.implicitHeight : root.rowLeastHeight
            AppearMotion {
                id: motion
                delay: row.appearDelay
                held: !firstFrame.open
            }
            // A row the list adds later also fades in by the list's own
            // transition, which runs addFade.
            property real addFade: 1
            property bool wanted: false
            function buildNow() { wanted = true }
            property bool toCome: false
            function cameIn() {
                if (!toCome)
                    return
                toCome = false
                --list.rowsToCome
            }
            Component.onCompleted: {
                if (firstFrame.open) {
                    wanted = true
                } else {
                    toCome = true
                    ++list.rowsToCome
                }
            }
            Component.onDestruction: cameIn()
            // Tab may reach a row before its motion does.
            activeFocusOnTab: !face.item
            onActiveFocusChanged: {
                if (!activeFocus || face.item)
                    return
                wanted = true
                if (face.item)
                    face.item.forceActiveFocus(Qt.TabFocusReason)
            }
            Loader {
                id: face
                active: motion.begun || row.wanted
                onLoaded: row.cameIn()
                sourceComponent: GoalRowView {
                    width: row.width
                    height: implicitHeight
                    // Once made, the row fades in while it rises 16 px into
                    // place, appearDelay seconds after the row was.
                    opacity: motion.appear * row.addFade
                    transform: Translate { y: 16 * (1 - motion.appear) }
                    objectName: "goalRow_" + row.titleText
                    titleText: row.titleText
                    isHidden: row.isHidden
                    isSelected: row.isSelected
                    categoryText: row.categoryText
                    goalColor: row.goalColor
                    priority: row.priority
                    progress: row.progress
                    percentText: row.percentText
                    streak: row.streak
                    needsMoney: row.needsMoney
                    moneyText: row.moneyText
                    hasDeadline: row.hasDeadline
                    deadlineText: row.rowDeadlineText
                    deadlineTone: row.deadlineTone
                    effortText: row.effortText
                    onTapped: root.viewModel.toggleSelection(row.objectId)
                    onToggleHidden: AppViewModel.toggleGoalHidden(row.objectId)
                    onDeleteRequested: root.viewModel.deleteGoal(row.objectId)
                    onAchieveRequested: root.viewModel.requestAchieve(row.objectId)
                }
            }
        }
        add: Transition { NumberAnimation { property: "addFade"; from: 0; to: 1; duration: 220 } }
        displaced: Transition { NumberAnimation { property: "y"; duration: Motion.springStandardDuration; easing: Motion.springStandard } }
        move: Transition { NumberAnimation { property: "y"; duration: Motion.springStandardDuration; easing: Motion.springStandard } }
    }

    Timer {
        interval: 16
        repeat: true
        running: firstFrame.open && list.rowsToCome === 0 && list.bufferReach < 320
        onTriggered: list.bufferReach = Math.min(320, list.bufferReach + 96)
    }

    // One card of the grid: a plain item with tap handlers rather than a
    // button control, since a control per card is a good part of what a new
    // card costs. As the list's rows are, the cards of the page's first
    // frame are made as their motion begins, standing at the least height
    // a card can have until then.
    component CardCell: AppearMotion {
        id: cell
        property var goal: ({})
        readonly property string objectId: goal.objectId || ""
        readonly property string titleText: goal.titleText || ""
        implicitHeight: face.item ? face.item.implicitHeight : root.cardLeastHeight

        // Once made, the card fades in while it rises 16 px into place,
        // appearDelay seconds after the cell was, as the list's rows do.
        delay: cell.goal.appearDelay || 0
        held: !firstFrame.open

        property bool wanted: false
        function buildNow() { wanted = true }
        Component.onCompleted: if (firstFrame.open) wanted = true
        // Tab may reach a card before its motion does.
        activeFocusOnTab: !face.item && cell.objectId.length > 0
        onActiveFocusChanged: {
            if (!activeFocus || face.item)
                return
            wanted = true
            if (face.item)
                face.item.forceActiveFocus(Qt.TabFocusReason)
        }

        Loader {
            id: face
            anchors.fill: parent
            // An empty cell (the odd last line) is never shown.
            active: (cell.begun || cell.wanted) && cell.objectId.length > 0
            sourceComponent: Item {
                id: cellButton
                objectName: "goalCard_" + cell.titleText
                implicitHeight: card.implicitHeight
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
