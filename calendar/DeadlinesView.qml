import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// What falls due: goal deadlines and money, in four sections (Overdue, Due
// Today, This Week, Upcoming), or an all-clear when nothing is due within
// 30 days. The page only reads; it refreshes each time it is shown.
Item {
    id: page
    objectName: "deadlinesPage"

    readonly property DeadlinesViewModel viewModel: deadlinesModel

    DeadlinesViewModel { id: deadlinesModel }

    Rectangle { anchors.fill: parent; color: ThemeManager.backgroundPrimary }

    Flickable {
        id: scroller
        objectName: "deadlinesScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 64
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: content
            x: 32
            y: 32
            width: scroller.width - 64
            spacing: 32

            StaggeredAppearModifier {
                Layout.fillWidth: true
                delay: 0
                RowLayout {
                    anchors.left: parent ? parent.left : undefined
                    anchors.right: parent ? parent.right : undefined
                    ColumnLayout {
                        Layout.fillWidth: true
                        Label {
                            objectName: "deadlinesTitle"
                            Layout.fillWidth: true
                            text: "Deadlines"
                            elide: Text.ElideRight
                            font: ThemeManager.font(32, Font.Bold)
                            color: ThemeManager.textPrimary
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "Stay on top of your timelines"
                            elide: Text.ElideRight
                            font: ThemeManager.font(14, Font.Normal)
                            color: ThemeManager.textSecondary
                        }
                    }
                    IconButton {
                        objectName: "refreshButton"
                        symbol: "arrow.clockwise"
                        iconSize: 16
                        iconColor: ThemeManager.textSecondary
                        inset: 4
                        Accessible.name: "Refresh"
                        onClicked: deadlinesModel.refresh()
                    }
                }
            }

            DeadlineSection {
                objectName: "overdueSection"
                Layout.fillWidth: true
                title: "Overdue"
                symbol: "exclamationmark.triangle.fill"
                tint: DesignTokens.paletteCrimson
                goals: deadlinesModel.overdueGoals
                finance: deadlinesModel.overdueFinance
                viewModel: deadlinesModel
                delay: 0.05
                viewTop: scroller.contentY - content.y - y
                viewBottom: viewTop + scroller.height
            }
            DeadlineSection {
                objectName: "todaySection"
                Layout.fillWidth: true
                title: "Due Today"
                symbol: "sun.max.fill"
                tint: DesignTokens.paletteAmberAlt
                goals: deadlinesModel.todayGoals
                finance: deadlinesModel.todayFinance
                viewModel: deadlinesModel
                delay: 0.1
                viewTop: scroller.contentY - content.y - y
                viewBottom: viewTop + scroller.height
            }
            DeadlineSection {
                objectName: "weekSection"
                Layout.fillWidth: true
                title: "This Week"
                symbol: "calendar"
                tint: DesignTokens.paletteCyan
                goals: deadlinesModel.weekGoals
                finance: deadlinesModel.weekFinance
                viewModel: deadlinesModel
                delay: 0.15
                viewTop: scroller.contentY - content.y - y
                viewBottom: viewTop + scroller.height
            }
            DeadlineSection {
                objectName: "upcomingSection"
                Layout.fillWidth: true
                title: "Upcoming"
                symbol: "calendar.badge.clock"
                tint: DesignTokens.palettePurple
                goals: deadlinesModel.upcomingGoals
                finance: deadlinesModel.upcomingFinance
                viewModel: deadlinesModel
                delay: 0.2
                viewTop: scroller.contentY - content.y - y
                viewBottom: viewTop + scroller.height
            }

            ColumnLayout {
                objectName: "allCaughtUp"
                Layout.fillWidth: true
                Layout.topMargin: 80
                visible: deadlinesModel.isEmpty
                spacing: 16
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    symbol: "checkmark.circle.fill"
                    size: 56
                    color: DesignTokens.paletteEmeraldAlt
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "You're all caught up!"
                    font: ThemeManager.font(22, Font.DemiBold)
                    color: ThemeManager.textPrimary
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "No upcoming deadlines in the next 30 days"
                    font: ThemeManager.font(14, Font.Normal)
                    color: ThemeManager.textSecondary
                }
            }
        }
    }
}
