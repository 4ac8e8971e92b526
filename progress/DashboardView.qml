import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The page the window opens on: greeting, date, best streak and overall ring;
// four statistic tiles; the quote of the day and up to six goal cards, or the
// first-goal prompt; the recent wins. The figures are read when the page comes
// into view; the cards follow the store.
Item {
    id: root

    readonly property DashboardViewModel viewModel: dashboard
    readonly property AchievementsViewModel achievementsViewModel: wins
    property string selectedGoalId

    DashboardViewModel {
        id: dashboard
        hiddenGoalIds: AppViewModel.hiddenGoalIDs
    }
    AchievementsViewModel { id: wins }

    // What follows the header and the statistics fades in only after a
    // delay, so it is built just after the page's first frame instead: a
    // long-time user's window, or the page switched to, does not wait for
    // six cards to be made and laid out. Each part's delay still counts from
    // the page's making.
    FirstFrameGate { id: firstFrame }

    // The page is built each time it comes into view, and it comes back
    // into view when the check-in card over it leaves.
    Component.onCompleted: dashboard.refreshStats()
    Connections {
        target: AppViewModel
        function onShowDailyCheckInChanged() {
            if (!AppViewModel.showDailyCheckIn)
                dashboard.refreshStats()
        }
    }

    function withAlpha(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }
    function showGoals() { AppViewModel.selectDestinationAnimated(AppDestination.Goals) }
    function openGoal(objectId) {
        root.selectedGoalId = objectId
        goalSheet.open()
    }

    Flickable {
        id: scroller
        objectName: "dashboardScroller"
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

            // ---- header -------------------------------------------------------
            StaggeredAppearModifier {
                Layout.fillWidth: true
                delay: 0
                RowLayout {
                    width: parent.width
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        RowLayout {
                            spacing: 8
                            Label {
                                objectName: "dashboardGreeting"
                                text: dashboard.greeting
                                font: ThemeManager.font(34, Font.Bold)
                                color: ThemeManager.textPrimary
                            }
                            Rectangle {
                                id: streakBadge
                                objectName: "streakBadge"
                                visible: dashboard.currentStreak >= 1
                                implicitWidth: badgeRow.implicitWidth + 20
                                implicitHeight: badgeRow.implicitHeight + 8
                                radius: height / 2
                                color: root.withAlpha(DesignTokens.paletteAmber, 0.15)
                                border.width: 0.5
                                border.color: root.withAlpha(DesignTokens.paletteAmber, 0.3)
                                RowLayout {
                                    id: badgeRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    Icon { symbol: "flame.fill"; size: 12; color: DesignTokens.paletteAmber }
                                    Label {
                                        objectName: "streakBadgeText"
                                        text: dashboard.currentStreak + "d"
                                        font: ThemeManager.font(12, Font.Bold)
                                        color: DesignTokens.paletteAmber
                                    }
                                }
                                SoftGlow {
                                    z: -1
                                    anchors.fill: parent
                                    glowRadius: 6
                                    spread: 0
                                    cornerRadius: height / 2 + glowRadius
                                    color: root.withAlpha(DesignTokens.paletteAmber, 0.3)
                                }
                            }
                        }
                        Label {
                            objectName: "dashboardDate"
                            text: dashboard.dateText
                            font: ThemeManager.font(15, Font.Normal)
                            color: ThemeManager.textSecondary
                        }
                    }
                    StaggeredAppearModifier {
                        visible: dashboard.hasGoals
                        delay: 0.2
                        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                        ColumnLayout {
                            anchors.right: parent.right
                            spacing: 4
                            AnimatedProgressRing {
                                objectName: "overallRing"
                                Layout.alignment: Qt.AlignHCenter
                                progress: dashboard.overallProgress
                                size: 76
                                lineWidth: 7
                                color: DesignTokens.paletteIndigo
                                showPercentage: true
                                backgroundColor: Qt.rgba(1, 1, 1, 0.06)
                            }
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                text: "Overall"
                                font: ThemeManager.font(10, Font.Normal)
                                color: ThemeManager.textMuted
                            }
                        }
                    }
                }
            }

            // ---- statistics ---------------------------------------------------
            GridLayout {
                Layout.fillWidth: true
                columns: 4
                columnSpacing: 16
                rowSpacing: 16
                StatCard {
                    objectName: "statActive"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: "Active Goals"
                    value: String(dashboard.activeGoals)
                    subtitle: "In progress"
                    icon: "target"
                    color: DesignTokens.paletteCyan
                    index: 0
                }
                StatCard {
                    objectName: "statCompleted"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: "Completed"
                    value: String(dashboard.completedGoals)
                    subtitle: "Finished"
                    icon: "checkmark.seal.fill"
                    color: DesignTokens.paletteEmerald
                    index: 1
                }
                StatCard {
                    objectName: "statTotal"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: "Total Goals"
                    value: String(dashboard.totalGoals)
                    subtitle: "All time"
                    icon: "list.bullet.rectangle.fill"
                    color: DesignTokens.paletteIndigo
                    index: 2
                }
                StatCard {
                    objectName: "statBestStreak"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: "Best Streak"
                    value: dashboard.streakText
                    subtitle: "Days active"
                    icon: "flame.fill"
                    color: DesignTokens.paletteAmber
                    index: 3
                }
            }

            // ---- quote --------------------------------------------------------
            Loader {
                Layout.fillWidth: true
                visible: dashboard.hasGoals
                active: firstFrame.open
                sourceComponent: StaggeredAppearModifier {
                    delay: Math.max(0, 0.12 - firstFrame.waited)
                    Item {
                        width: parent.width
                        implicitHeight: quoteRow.implicitHeight + 48
                        CardShadow { target: quoteCard; cardRadius: 18 }
                        PremiumGlassModifier {
                            id: quoteCard
                            anchors.fill: parent
                            cornerRadius: 18
                            intensity: 1.0
                            accentColor: DesignTokens.paletteIndigo
                            clipsContent: false
                            RowLayout {
                                id: quoteRow
                                x: 24; y: 24
                                width: parent.width - 48
                                spacing: 24
                                Rectangle {
                                    Layout.fillHeight: true
                                    implicitWidth: 3
                                    radius: 1.5
                                    gradient: Gradient {
                                        GradientStop { position: 0; color: DesignTokens.paletteIndigo }
                                        GradientStop { position: 0.5; color: DesignTokens.paletteViolet }
                                        GradientStop { position: 1; color: DesignTokens.paletteCyan }
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 8
                                    RowLayout {
                                        Icon { symbol: "quote.bubble.fill"; size: 13; color: DesignTokens.paletteIndigo }
                                        Label {
                                            text: "DAILY INSPIRATION"
                                            font.family: ThemeManager.fontFamily
                                            font.pixelSize: 10
                                            font.letterSpacing: 1.5
                                            color: ThemeManager.textMuted
                                        }
                                    }
                                    Label {
                                        objectName: "quoteText"
                                        Layout.fillWidth: true
                                        text: "\"" + dashboard.quoteText + "\""
                                        wrapMode: Text.WordWrap
                                        lineHeightMode: Text.FixedHeight
                                        lineHeight: 15 * 1.35 + 4
                                        font.family: ThemeManager.fontFamily
                                        font.pixelSize: 15
                                        font.weight: Font.DemiBold
                                        font.italic: true
                                        color: ThemeManager.textPrimary
                                    }
                                    Label {
                                        objectName: "quoteAuthor"
                                        text: "\u2014 " + dashboard.quoteAuthor
                                        font: ThemeManager.font(12, Font.Medium)
                                        color: ThemeManager.textSecondary
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // ---- goals --------------------------------------------------------
            Loader {
                Layout.fillWidth: true
                visible: dashboard.hasGoals
                active: firstFrame.open
                sourceComponent: ColumnLayout {
                    spacing: 16
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            text: "Goals"
                            font: ThemeManager.font(22, Font.DemiBold)
                            color: ThemeManager.textPrimary
                        }
                        Item { Layout.fillWidth: true }
                        TextButton {
                            objectName: "seeAllGoalsButton"
                            text: "See All"
                            font: ThemeManager.font(13, Font.Medium)
                            textColor: DesignTokens.paletteIndigo
                            onClicked: root.showGoals()
                        }
                    }
                    GridLayout {
                        objectName: "dashboardGoalGrid"
                        Layout.fillWidth: true
                        columns: 2
                        columnSpacing: 16
                        rowSpacing: 16
                        Repeater {
                            model: dashboard.goals
                            delegate: StaggeredAppearModifier {
                                id: cell
                                required property string objectId
                                required property string titleText
                                required property string categoryText
                                required property string colorHex
                                required property int priority
                                required property string momentum
                                required property double progress
                                required property var streak
                                required property bool hasDeadline
                                required property int daysRemaining
                                required property string cardDeadlineText
                                required property double appearDelay
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                Layout.alignment: Qt.AlignTop
                                delay: Math.max(0, appearDelay - firstFrame.waited)
                                implicitHeight: card.implicitHeight
                                Item {
                                    id: cardButton
                                    objectName: "dashboardGoal_" + cell.titleText
                                    width: cell.width
                                    height: cell.height
                                    activeFocusOnTab: true
                                    Accessible.role: Accessible.Button
                                    Accessible.name: cell.titleText
                                    Keys.onSpacePressed: root.openGoal(cell.objectId)
                                    Keys.onReturnPressed: root.openGoal(cell.objectId)
                                    Keys.onEnterPressed: root.openGoal(cell.objectId)
                                    TapHandler { onTapped: root.openGoal(cell.objectId) }
                                    GoalCardView {
                                        id: card
                                        width: parent.width
                                        showHideToggle: false
                                        titleText: cell.titleText
                                        categoryText: cell.categoryText
                                        goalColor: cell.colorHex
                                        priority: cell.priority
                                        momentum: cell.momentum
                                        progress: cell.progress
                                        streak: Number(cell.streak)
                                        hasDeadline: cell.hasDeadline
                                        daysRemaining: cell.daysRemaining
                                        deadlineText: cell.cardDeadlineText
                                    }
                                    FocusRing { radius: 21; z: 10 }
                                }
                            }
                        }
                    }
                }
            }

            // ---- first-goal prompt -------------------------------------------
            StaggeredAppearModifier {
                objectName: "firstGoalPrompt"
                Layout.fillWidth: true
                Layout.topMargin: 80
                visible: !dashboard.hasGoals
                delay: 0.1
                // Built only while there is no goal: a dashboard with goals
                // never shows it.
                Loader {
                    width: parent.width
                    active: !dashboard.hasGoals
                    sourceComponent: ColumnLayout {
                        spacing: 32
                        Item {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: 100
                            implicitHeight: 100
                            SoftGlow {
                                anchors.fill: parent
                                glowRadius: 20
                                spread: 0
                                cornerRadius: 50 + glowRadius
                                color: root.withAlpha(DesignTokens.paletteIndigo, 0.3)
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 50
                                color: root.withAlpha(DesignTokens.paletteIndigo, 0.1)
                            }
                            GradientIcon {
                                objectName: "firstGoalSymbol"
                                anchors.centerIn: parent
                                symbol: "target"
                                size: 44
                                startColor: DesignTokens.paletteIndigo
                                endColor: DesignTokens.paletteCyan
                            }
                        }
                        ColumnLayout {
                            Layout.alignment: Qt.AlignHCenter
                            spacing: 8
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                text: "Set Your First Goal"
                                font: ThemeManager.font(26, Font.Bold)
                                color: ThemeManager.textPrimary
                            }
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                horizontalAlignment: Text.AlignHCenter
                                text: "Define what you want to achieve and start\ntracking your progress every day."
                                lineHeightMode: Text.FixedHeight
                                lineHeight: 15 * 1.35 + 5
                                font: ThemeManager.font(15, Font.Normal)
                                color: ThemeManager.textSecondary
                            }
                        }
                        PressEffectModifier {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: firstGoalButton.implicitWidth
                            implicitHeight: firstGoalButton.implicitHeight
                            SoftGlow {
                                x: 0; y: 6
                                width: parent.width
                                height: parent.height
                                glowRadius: 16
                                spread: 0
                                cornerRadius: 24 + glowRadius
                                color: root.withAlpha(DesignTokens.paletteIndigo, 0.45)
                            }
                            AbstractButton {
                                id: firstGoalButton
                                objectName: "createFirstGoalButton"
                                anchors.fill: parent
                                text: "Create Your First Goal"
                                leftPadding: 32
                                rightPadding: 32
                                topPadding: 16
                                bottomPadding: 16
                                onClicked: root.showGoals()
                                background: Rectangle {
                                    radius: 24
                                    gradient: Gradient {
                                        orientation: Gradient.Horizontal
                                        GradientStop { position: 0; color: DesignTokens.paletteIndigo }
                                        GradientStop { position: 1; color: DesignTokens.paletteViolet }
                                    }
                                }
                                contentItem: RowLayout {
                                    spacing: 8
                                    Icon { symbol: "plus"; size: 14; color: "white" }
                                    Label {
                                        text: firstGoalButton.text
                                        font: ThemeManager.font(15, Font.Medium)
                                        color: "white"
                                    }
                                }
                                HoverHandler { cursorShape: Qt.PointingHandCursor }
                            }
                        }
                    }
                }
            }

            // ---- recent wins --------------------------------------------------
            Loader {
                Layout.fillWidth: true
                active: firstFrame.open
                sourceComponent: StaggeredAppearModifier {
                        delay: Math.max(0, 0.35 - firstFrame.waited)
                        AchievementsTimelineWidget {
                            width: parent.width
                            viewModel: wins
                        }
                }
            }
        }
    }

    SheetPopup {
        id: goalSheet
        objectName: "dashboardGoalSheet"
        width: 760
        height: 680
        onClosed: root.selectedGoalId = ""
        sheet: Component {
            Item {
                Loader {
                    objectName: "dashboardGoalDetail"
                    anchors.fill: parent
                    source: "qrc:/qt/qml/Velmora/goal_detail/GoalDetailView.qml"
                    onLoaded: item.goalId = Qt.binding(() => root.selectedGoalId)
                }
                // The page has no way out of its own; Escape closes it too.
                IconButton {
                    objectName: "closeGoalSheetButton"
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 10
                    symbol: "xmark.circle.fill"
                    iconSize: 20
                    iconColor: ThemeManager.textMuted
                    Accessible.name: "Close"
                    onClicked: goalSheet.close()
                }
            }
        }
    }
}
