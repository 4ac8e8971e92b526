import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora

// The Active tab: the category chips, then the filtered goals as rows or as a
// grid of cards, or the empty state.
Item {
    id: root

    required property GoalsViewModel viewModel
    readonly property bool grid: viewModel.isGridMode
    readonly property GoalListModel goals: viewModel.activeGoals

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
                    AbstractButton {
                        id: chip
                        required property string modelData
                        readonly property bool selected: root.viewModel.filterCategory === modelData
                        objectName: "chip_" + modelData
                        leftPadding: 16; rightPadding: 16; topPadding: 5; bottomPadding: 5
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        onClicked: root.viewModel.filterCategory = modelData
                        contentItem: Text {
                            text: chip.modelData
                            font: ThemeManager.font(12, Font.Medium)
                            color: chip.selected ? "white" : ThemeManager.textSecondary
                        }
                        background: Rectangle {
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
                    focusPolicy: Qt.NoFocus
                    onClicked: root.viewModel.showCreateGoal = true
                    contentItem: Text {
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
        boundsBehavior: Flickable.StopAtBounds
        header: chipRowComponent
        footer: emptyStateComponent
        reuseItems: false
        delegate: StaggeredAppearModifier {
            id: rowItem
            required property int index
            required property string objectId
            required property string titleText
            required property bool isHidden
            required property bool isSelected
            required property string categoryText
            required property string colorHex
            required property int priority
            required property double progress
            required property string percentText
            required property int streak
            required property bool needsMoney
            required property string moneyText
            required property bool hasDeadline
            required property string rowDeadlineText
            required property string deadlineTone
            required property string effortText
            required property double appearDelay
            x: 32
            width: list.width - 64
            height: row.implicitHeight
            delay: appearDelay
            GoalRowView {
                id: row
                objectName: "goalRow_" + rowItem.titleText
                width: rowItem.width
                titleText: rowItem.titleText
                isHidden: rowItem.isHidden
                isSelected: rowItem.isSelected
                categoryText: rowItem.categoryText
                goalColor: rowItem.colorHex
                priority: rowItem.priority
                progress: rowItem.progress
                percentText: rowItem.percentText
                streak: rowItem.streak
                needsMoney: rowItem.needsMoney
                moneyText: rowItem.moneyText
                hasDeadline: rowItem.hasDeadline
                deadlineText: rowItem.rowDeadlineText
                deadlineTone: rowItem.deadlineTone
                effortText: rowItem.effortText
                onTapped: root.viewModel.toggleSelection(rowItem.objectId)
                onToggleHidden: AppViewModel.toggleGoalHidden(rowItem.objectId)
                onDeleteRequested: root.viewModel.deleteGoal(rowItem.objectId)
                onAchieveRequested: root.viewModel.requestAchieve(rowItem.objectId)
            }
        }
        add: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 220 } }
        displaced: Transition { NumberAnimation { property: "y"; duration: Motion.springStandardDuration; easing: Motion.springStandard } }
        move: Transition { NumberAnimation { property: "y"; duration: Motion.springStandardDuration; easing: Motion.springStandard } }
    }

    GridView {
        id: gridView
        objectName: "goalGrid"
        anchors.fill: parent
        visible: root.grid
        model: root.grid ? root.goals : null
        cellWidth: Math.floor((width - 48) / 2)
        cellHeight: 206
        // Cards are built as they come into view: a filter that changes
        // which goals show then builds only the visible ones in its frame.
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        header: chipRowComponent
        footer: emptyStateComponent
        delegate: StaggeredAppearModifier {
            id: cell
            required property string objectId
            required property string titleText
            required property bool isHidden
            required property bool isSelected
            required property string categoryText
            required property string colorHex
            required property int priority
            required property string momentum
            required property double progress
            required property int streak
            required property bool hasDeadline
            required property int daysRemaining
            required property string cardDeadlineText
            required property double appearDelay
            width: gridView.cellWidth
            height: gridView.cellHeight
            delay: appearDelay

            // A plain item with tap handlers rather than a button control: a
            // control per card is a good part of what a new card costs.
            Item {
                id: cellButton
                objectName: "goalCard_" + cell.titleText
                // 32 from the page's edges, 16 between the columns.
                x: 32
                y: 0
                width: cell.width - 16
                height: cell.height - 16
                Accessible.role: Accessible.Button
                Accessible.name: cell.titleText
                TapHandler {
                    onTapped: root.viewModel.toggleSelection(cell.objectId)
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: cardMenu.get().popup()
                }
                GoalCardView {
                    anchors.fill: parent
                    titleText: cell.titleText
                    isHidden: cell.isHidden
                    categoryText: cell.categoryText
                    goalColor: cell.colorHex
                    priority: cell.priority
                    momentum: cell.momentum
                    progress: cell.progress
                    streak: cell.streak
                    hasDeadline: cell.hasDeadline
                    daysRemaining: cell.daysRemaining
                    deadlineText: cell.cardDeadlineText
                    onToggleHidden: AppViewModel.toggleGoalHidden(cell.objectId)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: "transparent"
                    border.width: 2
                    border.color: cell.isSelected ? cell.colorHex : "transparent"
                }
                OnDemand {
                    id: cardMenu
                    parentItem: cellButton
                    component: Component {
                        Menu {
                            MenuItem {
                                text: "Mark as Achieved"
                                onTriggered: root.viewModel.requestAchieve(cell.objectId)
                            }
                            MenuItem {
                                text: "Delete Goal"
                                onTriggered: root.viewModel.deleteGoal(cell.objectId)
                            }
                        }
                    }
                }
            }
        }
    }
}
