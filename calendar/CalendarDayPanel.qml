import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Everything about the selected day: its title and count, then its tasks (with
// the category filter and the new-task form), the bills due and the goals'
// milestones due, or a quiet placeholder when the day is free.
Item {
    id: root

    required property Item page
    readonly property CalendarViewModel viewModel: page.viewModel
    // Opens on the turn after the frame that first shows the page. A page
    // switched to comes in from transparent, so that frame shows none of
    // the day's rows; they are made behind it rather than holding it back.
    FirstFrameGate { id: firstFrame }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            Layout.topMargin: 32
            Layout.bottomMargin: 16
            spacing: 4
            Text {
                objectName: "selectedDateTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.viewModel.selectedDateTitle
                font: ThemeManager.font(22, Font.Bold)
                color: ThemeManager.textPrimary
                elide: Text.ElideRight
            }
            Text {
                objectName: "countLine"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.viewModel.countLine
                font: ThemeManager.font(13, Font.Normal)
                color: ThemeManager.textSecondary
                elide: Text.ElideRight
            }
        }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Qt.rgba(1, 1, 1, 0.08) }

        // One list of the day's rows (tasks, bills, milestones), built only
        // as they come into view; the section title, the filter and the form
        // ride in its header.
        ListView {
            id: scroller
            objectName: "dayScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            topMargin: 32
            bottomMargin: 32
            spacing: 8
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // Rows below the fold are made as they scroll in: a day with
            // dozens of tasks must not build a screenful more than it shows.
            cacheBuffer: 0
            // No current row: the list would keep the current row built while
            // it is out of view, and a row out of view must leave its state
            // like any other.
            currentIndex: -1
            // A list handed its model once made makes its first row current.
            onModelChanged: currentIndex = -1
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            model: firstFrame.open ? root.viewModel.dayRows : null

            // The list keeps its first row where it is when the header changes
            // height, so the header would grow upwards and carry the title,
            // the + and the chips out of view under the divider. The header's
            // top stays where it is on screen instead, and what grows pushes
            // the rows below it down. Its height is set by hand, not bound:
            // the place of its top is read before the list moves it, and the
            // list's own correction of its offset (when it shrinks past the
            // start) is overruled by the place read.
            header: Item {
                id: headerItem
                width: scroller.width
                function followContent() {
                    const wanted = sections.implicitHeight + 8
                    if (wanted === height)
                        return
                    const top = y - scroller.contentY
                    const inView = y + height > scroller.contentY
                    height = wanted
                    if (inView)
                        scroller.contentY = y - top
                }
                Component.onCompleted: followContent()
                ColumnLayout {
                    id: sections
                    x: 32
                    width: parent.width - 64
                    spacing: 32
                    onImplicitHeightChanged: headerItem.followContent()

                    // ---- daily tasks ------------------------------------------------
                    ColumnLayout {
                        objectName: "dailyTasksSection"
                        Layout.fillWidth: true
                        spacing: 8

                        RowLayout {
                            Layout.fillWidth: true
                            Text {
                                objectName: "dailyTasksTitle"
                                textFormat: Text.PlainText
                                text: "Daily Tasks"
                                font: ThemeManager.font(15, Font.DemiBold)
                                color: ThemeManager.textPrimary
                            }
                            Item { Layout.fillWidth: true }
                            IconButton {
                                objectName: "addTaskButton"
                                symbol: "plus.circle.fill"
                                iconSize: 16
                                iconColor: DesignTokens.palettePurple
                                Accessible.name: "Add task"
                                onClicked: {
                                    formSlot.animated = true
                                    root.page.showingAddTask = !root.page.showingAddTask
                                }
                            }
                        }

                        // The filter row stays while a filter is in force, so the
                        // way back to all tasks is always there.
                        Flickable {
                            objectName: "filterChips"
                            Layout.fillWidth: true
                            Layout.preferredHeight: filterRow.implicitHeight + 4
                            visible: root.viewModel.categoryChips.count > 0 || root.viewModel.filterCategoryId.length > 0
                            contentWidth: filterRow.implicitWidth + 4
                            boundsBehavior: Flickable.StopAtBounds
                            flickableDirection: Flickable.HorizontalFlick
                            clip: true
                            Row {
                                id: filterRow
                                x: 2
                                y: 2
                                spacing: 4
                                CalendarChip {
                                    objectName: "filterChip_All"
                                    text: "All"
                                    neutral: true
                                    selected: root.viewModel.filterCategoryId.length === 0
                                    onClicked: root.viewModel.filterCategoryId = ""
                                }
                                Repeater {
                                    model: root.viewModel.categoryChips
                                    delegate: CalendarChip {
                                        required property string key
                                        required property string label
                                        required property string chipColor
                                        objectName: "filterChip_" + label
                                        text: label
                                        tint: ThemeManager.colorFromHex(chipColor)
                                        selected: root.viewModel.filterCategoryId === key
                                        onClicked: root.viewModel.filterCategoryId = selected ? "" : key
                                    }
                                }
                            }
                        }

                        // The + opens and closes the form with the snappy spring;
                        // adding and cancelling close it at once.
                        Item {
                            id: formSlot
                            objectName: "newTaskFormSlot"
                            property bool animated: false
                            readonly property bool open: root.page.showingAddTask
                            Layout.fillWidth: true
                            Layout.preferredHeight: open ? formLoader.implicitHeight : 0
                            visible: open || height > 0
                            opacity: open ? 1 : 0
                            clip: height < formLoader.implicitHeight
                            Behavior on Layout.preferredHeight {
                                enabled: formSlot.animated
                                NumberAnimation {
                                    duration: Motion.springSnappyDuration
                                    easing: Motion.springSnappy
                                    onRunningChanged: if (!running) formSlot.animated = false
                                }
                            }
                            Behavior on opacity {
                                enabled: formSlot.animated
                                NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy }
                            }
                            Loader {
                                id: formLoader
                                width: parent.width
                                active: formSlot.visible
                                sourceComponent: CalendarNewTaskForm { page: root.page }
                            }
                        }

                        Text {
                            objectName: "tasksEmptyText"
                            textFormat: Text.PlainText
                            Layout.topMargin: 4
                            Layout.bottomMargin: 4
                            Layout.fillWidth: true
                            visible: !root.page.showingAddTask && root.viewModel.tasks.count === 0
                            text: root.viewModel.dayTaskCount === 0
                                  ? "No tasks for today — tap + to add one"
                                  : "No " + root.viewModel.filterCategoryLabel + " tasks today"
                            wrapMode: Text.Wrap
                            font: ThemeManager.font(12, Font.Normal)
                            color: ThemeManager.textMuted
                        }
                    }
                }
            }

            // The row's own part is the delegate: a wrapping item per row
            // would be one more item, and its bindings, for every row a day
            // shows. Bills and the goals' title keep the section gap above
            // them.
            delegate: Loader {
                id: slot
                required property var model
                required property string kind
                x: 32
                width: scroller.width - 64
                sourceComponent: slot.kind === "task" ? taskRow
                               : slot.kind === "milestone" ? milestoneCard
                               : slot.kind === "bills" ? billsSection : goalsTitle
                Component {
                    id: taskRow
                    CalendarTaskRow {
                        objectName: "taskRow_" + slot.model.taskIndex
                        key: slot.model.taskId
                        title: slot.model.title
                        notes: slot.model.notes
                        hasNotes: slot.model.hasNotes
                        isCompleted: slot.model.isCompleted
                        isFollowUp: slot.model.isFollowUp
                        isCarried: slot.model.isCarried
                        isRepeating: slot.model.isRepeating
                        hasCategory: slot.model.hasCategory
                        categoryName: slot.model.categoryName
                        categoryColor: slot.model.categoryColor
                        subtaskCount: slot.model.subtaskCount
                        subtasks: slot.model.subtasks
                        viewModel: root.viewModel
                    }
                }
                Component {
                    id: milestoneCard
                    CalendarMilestoneCard {
                        objectName: "milestoneCard"
                        key: slot.model.key.substring(1)
                        goalTitle: slot.model.goalTitle
                        milestoneTitle: slot.model.milestoneTitle
                        goalColor: slot.model.goalColor
                        frequencyLabel: slot.model.frequencyLabel
                        frequencyIcon: slot.model.frequencyIcon
                        frequencyColor: slot.model.frequencyColor
                        steps: slot.model.steps
                        viewModel: root.viewModel
                    }
                }
                Component {
                    id: billsSection
                    Item {
                        implicitHeight: bills.implicitHeight + 24
                        CalendarBillsSection {
                            id: bills
                            objectName: "billsSection"
                            y: 24
                            width: parent.width
                            bills: slot.model.bills
                        }
                    }
                }
                Component {
                    id: goalsTitle
                    Item {
                        implicitHeight: goals.implicitHeight + 24
                        Label {
                            id: goals
                            objectName: "goalsSection"
                            y: 24
                            width: parent.width
                            text: "Goals"
                            font: ThemeManager.font(15, Font.DemiBold)
                            color: ThemeManager.textPrimary
                        }
                    }
                }
            }

            footer: Item {
                width: scroller.width
                height: placeholder.active ? placeholder.y + placeholder.implicitHeight : 0
                // Made only for a free day: a day with tasks or milestones,
                // which is most days, never shows it.
                Loader {
                    id: placeholder
                    // The gap between sections, then the placeholder's own 32.
                    // Straight after the header, 8 of that gap is the header's.
                    y: (root.viewModel.dayRows.count > 0 ? 32 : 24) + 32
                    width: parent.width
                    active: root.viewModel.milestones.count === 0 && root.viewModel.dayTaskCount === 0
                    visible: active
                    sourceComponent: ColumnLayout {
                        objectName: "emptyDayPlaceholder"
                        spacing: 8
                        Icon {
                            Layout.alignment: Qt.AlignHCenter
                            symbol: "moon.stars"
                            size: 36
                            color: ThemeManager.textMuted
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: "No goals scheduled for this day"
                            font: ThemeManager.font(13, Font.Normal)
                            color: ThemeManager.textMuted
                        }
                    }
                }
            }
        }
    }
}
