import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The goals page: the header, the active goals as rows or cards (filtered by
// search and category chip) or the achieved goals, and the detail panel of
// the selected goal. Every decision lives in GoalsViewModel; this file lays
// out, binds and animates.
Item {
    id: root

    readonly property GoalsViewModel viewModel: goalsViewModel
    // The detail page of subsystem "goal detail", loaded by name so the page
    // works (with a plain panel) before it exists.
    property url detailPageUrl: "qrc:/qt/qml/Velmora/goal_detail/GoalDetailView.qml"

    GoalsViewModel {
        id: goalsViewModel
        objectName: "goalsViewModel"
        hiddenGoalIds: AppViewModel.hiddenGoalIDs
    }

    // A request made from another page arrives before this page exists.
    Component.onCompleted: {
        if (AppViewModel.takeNewGoalRequest())
            goalsViewModel.showCreateGoal = true
    }

    Connections {
        target: AppViewModel
        function onNewGoalRequested() {
            if (AppViewModel.takeNewGoalRequest())
                goalsViewModel.showCreateGoal = true
        }
    }

    // The backdrop dimmed under the whole page; the window's backdrop does it
    // itself where it can, and says so through backdropTinted.
    readonly property color backdropTint: DesignTokens.withOpacity(ThemeManager.backgroundPrimary, 0.55)
    property bool backdropTinted: false
    Rectangle {
        anchors.fill: parent
        visible: !root.backdropTinted
        color: root.backdropTint
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        GoalsHeader {
            Layout.fillWidth: true
            viewModel: goalsViewModel
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                GoalsActiveArea {
                    anchors.fill: parent
                    visible: !goalsViewModel.showingArchived
                    viewModel: goalsViewModel
                }

                // Built while its tab is shown, as the tab's content is.
                Loader {
                    anchors.fill: parent
                    active: goalsViewModel.showingArchived
                    sourceComponent: Component {
                        GoalsAchievedArea {
                            viewModel: goalsViewModel
                        }
                    }
                }
            }

            Rectangle {
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                visible: panel.Layout.preferredWidth > 0
                color: Qt.rgba(1, 1, 1, 0.07)
            }

            Item {
                id: panel
                objectName: "detailPanel"
                readonly property bool open: goalsViewModel.selectedGoalId.length > 0
                Layout.fillHeight: true
                Layout.preferredWidth: open ? 380 : 0
                clip: true
                Behavior on Layout.preferredWidth {
                    NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard }
                }

                Item {
                    width: 380
                    height: parent.height
                    x: panel.open ? 0 : 40
                    opacity: panel.open ? 1 : 0
                    Behavior on x { NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard } }
                    Behavior on opacity { NumberAnimation { duration: 200 } }

                    // The panel is not rebuilt when the selection moves to
                    // another goal: the loaded page is handed the new goal.
                    Loader {
                        id: detailLoader
                        anchors.fill: parent
                        active: panel.open || status === Loader.Ready
                        source: root.detailPageUrl
                        onLoaded: {
                            if (item.hasOwnProperty("goalId"))
                                item.goalId = Qt.binding(() => goalsViewModel.selectedGoalId)
                        }
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: detailLoader.status === Loader.Error || detailLoader.status === Loader.Null
                        color: ThemeManager.backgroundSecondary
                        Text {
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            width: parent.width - 48
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: goalsViewModel.selectedGoalTitle
                            font: ThemeManager.font(18, Font.DemiBold)
                            color: ThemeManager.textPrimary
                        }
                    }
                }
            }
        }
    }

    // The page's sheets and its alert are built the first time they open.
    OnDemand {
        id: editorSheet
        parentItem: root
        component: Component {
            SheetPopup {
                id: sheet
                objectName: "createGoalSheet"
                width: 520
                height: 620
                surfaceColor: ThemeManager.backgroundSecondary
                sheet: Component {
                    CreateGoalView {
                        objectName: "createGoalView"
                        viewModel: goalsViewModel
                        onClosed: sheet.close()
                    }
                }
                onClosed: goalsViewModel.showCreateGoal = false
            }
        }
    }
    Connections {
        target: goalsViewModel
        function onShowCreateGoalChanged() {
            if (goalsViewModel.showCreateGoal)
                editorSheet.get().open()
            else if (editorSheet.built)
                editorSheet.built.close()
        }
        function onShowAchieveAlertChanged() {
            if (goalsViewModel.showAchieveAlert)
                achieveAlert.get().open()
        }
        function onShowAddAchievementForGoalChanged() {
            if (goalsViewModel.showAddAchievementForGoal)
                achievementSheet.get().open()
        }
    }

    OnDemand {
        id: achieveAlert
        parentItem: root
        component: Component {
            AlertPopup {
                objectName: "achieveAlert"
                title: "Mark as Achieved?"
                message: goalsViewModel.achieveAlertMessage
                surfaceColor: ThemeManager.backgroundElevated
                textColor: ThemeManager.textPrimary
                secondaryTextColor: ThemeManager.textSecondary
                accentColor: DesignTokens.paletteIndigo
                actions: [
                    { text: "Add to Achievements", role: "default" },
                    { text: "Just Mark Complete", role: "plain" },
                    { text: "Cancel", role: "cancel" }
                ]
                onTriggered: index => {
                    if (index === 0)
                        goalsViewModel.archiveForAchievement()
                    else if (index === 1)
                        goalsViewModel.markComplete()
                }
                onClosed: goalsViewModel.showAchieveAlert = false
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
                surfaceColor: ThemeManager.backgroundSecondary
                sheet: Component {
                    Loader {
                        source: "qrc:/qt/qml/Velmora/progress/AddAchievementSheet.qml"
                        // The sheet makes its own achievements model when it
                        // opens: the page itself never reads the wins.
                        onLoaded: {
                            item.title = goalsViewModel.goalToAchieveTitle
                            item.closed.connect(sheet.close)
                        }
                    }
                }
                onClosed: goalsViewModel.showAddAchievementForGoal = false
            }
        }
    }
}
