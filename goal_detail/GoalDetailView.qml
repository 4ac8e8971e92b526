import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The page of one goal: a header card, the progress card and the check-in
// schedule with one card per milestone. Record changes go through the view
// model; this file lays out, binds and presents the sheets.
Item {
    id: root

    // Store object identifier of the goal shown; the goals page rebinds it.
    property string goalId
    readonly property GoalDetailViewModel viewModel: detailModel
    readonly property color goalColor: detailModel.goalColor

    GoalDetailViewModel {
        id: detailModel
        goalId: root.goalId
    }
    // Handed to the goal editor, made when it first opens: it reads every
    // goal, which the page itself never needs. (The add-win sheet makes its
    // own achievements model, which seeds the default win categories.)
    property GoalsViewModel goalsViewModel: null
    Component { id: goalsViewModelMaker; GoalsViewModel {} }
    function madeGoalsViewModel() {
        if (!goalsViewModel)
            goalsViewModel = goalsViewModelMaker.createObject(root)
        return goalsViewModel
    }

    function withAlpha(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    FirstFrameGate { id: firstFrame }
    // How many check-in cards the first frame makes; see the schedule.
    property int cardsMadeAtOnce: 1

    Rectangle { anchors.fill: parent; color: ThemeManager.backgroundPrimary }

    Flickable {
        id: scroller
        objectName: "detailScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.implicitHeight + 64
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded; width: 6 }

        ColumnLayout {
            id: page
            x: 32; y: 32
            width: scroller.width - 64
            spacing: 32
            visible: detailModel.hasGoal

            // ---- header card -----------------------------------------------
            Rectangle {
                objectName: "headerCard"
                Layout.fillWidth: true
                implicitHeight: headerColumn.implicitHeight + 48
                radius: 18
                // Only the edge (a filled rectangle's fill stops inside its
                // border anyway): the card's colour is painted under the tint
                // in the tint's own picture, so the inside is filled once.
                color: "transparent"
                border.width: 1
                border.color: root.withAlpha(root.goalColor, 0.2)

                // The tint runs from the top-leading to the bottom-trailing
                // corner; a plain Rectangle gradient can only run along an
                // axis. A painted shape rather than a masked gradient: the
                // mask cost the page's first frame an offscreen layer.
                GradientRoundedRect {
                    anchors.fill: parent
                    anchors.margins: 1
                    radius: 17
                    baseColor: ThemeManager.backgroundSecondary
                    fillColors: [root.withAlpha(root.goalColor, 0.12), root.withAlpha(root.goalColor, 0)]
                    borderColors: []
                }

                ColumnLayout {
                    id: headerColumn
                    anchors.fill: parent
                    anchors.margins: 24
                    spacing: 16

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        // The badges wrap onto a second line in a narrow
                        // panel, so the two buttons always stay in the card.
                        Flow {
                            id: badges
                            objectName: "headerBadges"
                            Layout.fillWidth: true
                            spacing: 8
                            RowLayout {
                                spacing: 8
                                height: Math.max(implicitHeight, 22)
                                Rectangle { width: 12; height: 12; radius: 6; color: root.goalColor }
                                CategoryTag { text: detailModel.category; color: root.goalColor }
                            }
                            // The badges sit at the trailing edge while the
                            // line has room for them.
                            Item {
                                width: Math.max(0, badges.width - badges.leadingWidth - badges.trailingWidth - 3 * badges.spacing)
                                height: 1
                            }
                            PriorityBadge { id: priorityBadge; priority: detailModel.priority }
                            MomentumBadge { id: momentumBadge; momentumState: detailModel.momentum }
                            readonly property real leadingWidth: children[0].implicitWidth
                            readonly property real trailingWidth: priorityBadge.implicitWidth + momentumBadge.implicitWidth
                        }
                        IconButton {
                            objectName: "editGoalButton"
                            symbol: "pencil"
                            iconSize: 12
                            iconColor: ThemeManager.textSecondary
                            circleColor: root.withAlpha(ThemeManager.backgroundTertiary, 0.6)
                            inset: 7
                            Accessible.name: "Edit Goal"
                            onClicked: root.openSheet(editSheet, {})
                        }
                        IconButton {
                            objectName: "achieveButton"
                            symbol: "trophy.fill"
                            iconSize: 12
                            iconColor: DesignTokens.paletteAmberAlt
                            circleColor: root.withAlpha(DesignTokens.paletteAmberAlt, 0.15)
                            inset: 7
                            ToolTip.visible: hovered
                            ToolTip.delay: 500
                            ToolTip.text: "Mark as Achieved"
                            onClicked: root.askToAchieve()
                        }
                    }

                    Text {
                        textFormat: Text.PlainText
                        objectName: "goalTitle"
                        Layout.fillWidth: true
                        text: detailModel.title
                        wrapMode: Text.Wrap
                        font: ThemeManager.font(24, Font.Bold)
                        color: ThemeManager.textPrimary
                    }
                    Text {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        visible: detailModel.notes.length > 0
                        text: detailModel.notes
                        wrapMode: Text.Wrap
                        font: ThemeManager.font(13, Font.Normal)
                        color: ThemeManager.textSecondary
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 16
                        visible: detailModel.deadlineText.length > 0 || detailModel.streak >= 1
                        RowLayout {
                            visible: detailModel.deadlineText.length > 0
                            spacing: 4
                            readonly property color tint: detailModel.isOverdue ? DesignTokens.paletteCrimson
                                                                                : ThemeManager.textSecondary
                            Icon { symbol: "calendar"; size: 12; color: parent.tint }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "deadlineLabel"
                                text: detailModel.deadlineText
                                font: ThemeManager.font(12, Font.Medium)
                                color: parent.tint
                            }
                        }
                        RowLayout {
                            visible: detailModel.streak >= 1
                            spacing: 4
                            Icon { symbol: "flame.fill"; size: 12; color: DesignTokens.paletteAmberAlt }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "streakLabel"
                                text: detailModel.streak + " day streak"
                                font: ThemeManager.font(12, Font.Medium)
                                color: DesignTokens.paletteAmberAlt
                            }
                        }
                        Item { Layout.fillWidth: true }
                    }
                }
            }

            // ---- progress card ---------------------------------------------
            PremiumGlassModifier {
                objectName: "progressCard"
                Layout.fillWidth: true
                implicitHeight: progressRow.implicitHeight + 48
                cornerRadius: 18
                intensity: 1.0
                accentColor: "white"
                // The content keeps 24 from the edges, clear of the corners,
                // so it needs no cut (and no layer to make it).
                clipsContent: false

                RowLayout {
                    id: progressRow
                    anchors.fill: parent
                    anchors.margins: 24
                    spacing: 32

                    AnimatedProgressRing {
                        objectName: "progressRing"
                        progress: detailModel.progress
                        size: 100
                        lineWidth: 9
                        color: root.goalColor
                        showPercentage: true
                        backgroundColor: Qt.rgba(1, 1, 1, 0.06)
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Text {
                            textFormat: Text.PlainText
                            objectName: "progressSource"
                            text: detailModel.hasSteps ? "Based on steps" : "Manual"
                            font: ThemeManager.font(11, Font.Medium)
                            color: ThemeManager.textMuted
                        }
                        RowLayout {
                            spacing: 8
                            IconButton {
                                objectName: "minusButton"
                                symbol: "minus.circle.fill"
                                iconSize: 24
                                enabled: !detailModel.hasSteps
                                iconColor: enabled ? root.withAlpha(root.goalColor, 0.8)
                                                   : root.withAlpha(ThemeManager.textMuted, 0.3)
                                Accessible.name: "Decrease progress"
                                onClicked: detailModel.adjustManualProgressBy(-0.05)
                            }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "percentLabel"
                                Layout.minimumWidth: 52
                                horizontalAlignment: Text.AlignHCenter
                                text: detailModel.percentText
                                font: ThemeManager.font(22, Font.Bold)
                                color: root.goalColor
                            }
                            IconButton {
                                objectName: "plusButton"
                                symbol: "plus.circle.fill"
                                iconSize: 24
                                enabled: !detailModel.hasSteps
                                iconColor: enabled ? root.withAlpha(root.goalColor, 0.8)
                                                   : root.withAlpha(ThemeManager.textMuted, 0.3)
                                Accessible.name: "Increase progress"
                                onClicked: detailModel.adjustManualProgressBy(0.05)
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "autoTrackedNote"
                            Layout.fillWidth: true
                            visible: detailModel.hasSteps
                            text: "Progress auto-tracked via steps"
                            wrapMode: Text.Wrap
                            font: ThemeManager.font(10, Font.Normal)
                            color: ThemeManager.textMuted
                        }
                    }
                }
            }

            // ---- check-in schedule -----------------------------------------
            ColumnLayout {
                id: schedule
                Layout.fillWidth: true
                spacing: 16

                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        textFormat: Text.PlainText
                        text: "Check-in Frequency"
                        font: ThemeManager.font(18, Font.DemiBold)
                        color: ThemeManager.textPrimary
                    }
                    Item { Layout.fillWidth: true }
                    IconButton {
                        objectName: "addMilestoneButton"
                        symbol: "plus.circle.fill"
                        iconSize: 16
                        iconColor: root.goalColor
                        Accessible.name: "Add check-in schedule"
                        onClicked: root.openSheet(addMilestoneSheet, {})
                    }
                }

                Text {
                    textFormat: Text.PlainText
                    visible: detailModel.milestones.count === 0
                    Layout.topMargin: 16
                    Layout.bottomMargin: 16
                    text: "No check-in schedule yet. Tap + to add one."
                    font: ThemeManager.font(13, Font.Normal)
                    color: ThemeManager.textMuted
                }

                // A goal holds many check-in cards and the first frame shows a
                // few: the cards that can start above the view's bottom are
                // made at once, the rest out of sight on the turn after the
                // first frame.
                Repeater {
                    model: detailModel.milestones
                    delegate: Loader {
                        id: slot
                        required property var model
                        required property int index
                        Layout.fillWidth: true
                        active: firstFrame.open || index < root.cardsMadeAtOnce
                        // Read from the first card, always made, once laid out:
                        // every card is at least as tall as a closed one, so no
                        // card past this many can start above the view's bottom.
                        // Decided in one step, so the layout settles in one more
                        // pass.
                        readonly property int cardsInSight: index === 0 && item !== null && width > 0
                            ? Math.ceil((scroller.height - (page.y + schedule.y + y))
                                        / (item.closedHeight + schedule.spacing))
                            : 0
                        onCardsInSightChanged: {
                            if (!firstFrame.open && cardsInSight > root.cardsMadeAtOnce)
                                root.cardsMadeAtOnce = cardsInSight
                        }
                        sourceComponent: MilestoneCard {
                            objectName: "milestoneCard_" + slot.index
                            milestoneId: slot.model.milestoneId
                            label: slot.model.label
                            title: slot.model.title
                            isCompleted: slot.model.isCompleted
                            countText: slot.model.countText
                            progress: slot.model.progress
                            isExpanded: slot.model.isExpanded
                            // A closed card shows no steps; their list is read when it opens.
                            steps: slot.model.isExpanded ? slot.model.steps : []
                            goalColor: root.goalColor
                            onToggleExpandRequested: detailModel.toggleExpanded(milestoneId)
                            onTapped: root.openSheet(frequencySheet, { milestoneId: milestoneId })
                            onToggleStepRequested: stepId => detailModel.toggleStepById(stepId)
                            onDeleteStepRequested: stepId => detailModel.deleteStepById(stepId)
                            onAddStepRequested: root.openSheet(addStepSheet, { milestoneId: milestoneId })
                            onDeleteRequested: detailModel.deleteMilestoneById(milestoneId)
                        }
                    }
                }
            }
        }
    }

    // The burst sits above the page and lets every click through.
    Loader {
        objectName: "confettiLoader"
        anchors.fill: parent
        active: detailModel.showConfetti
        enabled: false
        // The burst comes in on springBouncy, as the completion that raised
        // it; it goes at once.
        sourceComponent: ConfettiView {
            opacity: 0
            NumberAnimation on opacity { to: 1; duration: Motion.springBouncyDuration; easing: Motion.springBouncy }
        }
    }

    // ---- sheets and the alert ----------------------------------------------
    // Each sheet is made the first time it opens and then kept, as its
    // content already was: the page's first frame has no use for them.
    function openSheet(sheet, properties) {
        const popup = sheet.get()
        for (const name in properties)
            popup[name] = properties[name]
        popup.open()
    }

    OnDemand {
        id: addMilestoneSheet
        parentItem: root
        component: Component {
            SheetPopup {
                id: sheet
                objectName: "addMilestoneSheet"
                width: 420
                height: 560
                surfaceColor: ThemeManager.backgroundSecondary
                sheet: Component {
                    AddMilestoneSheet {
                        goalColor: root.goalColor
                        frequencies: detailModel.frequencies
                        onSaveRequested: draft => {
                            detailModel.addMilestoneFromDraft(draft)
                            sheet.close()
                        }
                        onDismissRequested: sheet.close()
                    }
                }
            }
        }
    }

    OnDemand {
        id: addStepSheet
        parentItem: root
        component: Component {
            SheetPopup {
                id: sheet
                objectName: "addStepSheet"
                property string milestoneId
                width: 400
                height: 380
                surfaceColor: ThemeManager.backgroundSecondary
                sheet: Component {
                    AddStepView {
                        goalColor: root.goalColor
                        onAdded: (title, notes, priority, inputType) =>
                                 detailModel.addStepTo(sheet.milestoneId, title, notes, priority, inputType)
                        onDismissRequested: sheet.close()
                    }
                }
            }
        }
    }

    OnDemand {
        id: frequencySheet
        parentItem: root
        component: Component {
            SheetPopup {
                id: sheet
                objectName: "frequencySheet"
                property string milestoneId
                width: 400
                height: 560
                surfaceColor: ThemeManager.backgroundSecondary
                sheet: Component {
                    MilestoneFrequencySheet {
                        milestoneTitle: detailModel.milestoneTitle(sheet.milestoneId)
                        currentFrequency: detailModel.milestoneFrequency(sheet.milestoneId)
                        goalColor: root.goalColor
                        frequencies: detailModel.frequencies
                        onSelected: raw => detailModel.setFrequencyOf(sheet.milestoneId, raw)
                        onDismissRequested: sheet.close()
                    }
                }
            }
        }
    }

    OnDemand {
        id: editSheet
        parentItem: root
        component: Component {
            SheetPopup {
                id: sheet
                objectName: "editGoalSheet"
                width: 500
                height: 640
                surfaceColor: ThemeManager.backgroundSecondary
                sheet: Component {
                    Loader {
                        // Loaded by name: the editor belongs to the goals page. Its
                        // goal is an initial property, so it opens with the values.
                        Component.onCompleted: setSource("qrc:/qt/qml/Velmora/goals/CreateGoalView.qml",
                                                         { viewModel: root.madeGoalsViewModel(), goalId: root.goalId })
                        onLoaded: item.closed.connect(sheet.close)
                    }
                }
            }
        }
    }

    // The alert is made the first time it is asked for, as the sheets'
    // content is: the page's first frame has no use for it.
    property AlertPopup achieveAlert: null
    function askToAchieve() {
        if (!achieveAlert)
            achieveAlert = achieveAlertMaker.createObject(root)
        achieveAlert.open()
    }
    Component {
        id: achieveAlertMaker
        AlertPopup {
            objectName: "achieveAlert"
            title: "Mark as Achieved?"
            message: detailModel.achieveMessage
            accentColor: root.goalColor
            actions: [
                { text: "Add to Achievements", role: "default" },
                { text: "Just Mark Complete", role: "plain" },
                { text: "Cancel", role: "cancel" }
            ]
            onTriggered: index => {
                if (index === 2)
                    return
                detailModel.markAchieved()
                if (index === 0)
                    root.openSheet(achievementSheet, {})
            }
        }
    }

    OnDemand {
        id: achievementSheet
        parentItem: root
        component: Component {
            SheetPopup {
                id: sheet
                objectName: "achievementSheet"
                width: 480
                height: 600
                surfaceColor: ThemeManager.backgroundPrimary
                sheet: Component {
                    AddAchievementSheet {
                        title: detailModel.title
                        onClosed: sheet.close()
                    }
                }
            }
        }
    }
}
