import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The journal: the last 30 days on the left, today first, each with a dot
// when it has entries; the selected day's entries on the right as cards that
// open to show their notes and delete from their context menu.
Item {
    id: root
    // Its background hides the window's backdrop wholly (the window keeps
    // such a page as one picture while it rests).
    readonly property bool coversBackdrop: ThemeManager.backgroundPrimary.a === 1

    readonly property DailyLogViewModel viewModel: journal

    DailyLogViewModel { id: journal }

    function withAlpha(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    Rectangle { anchors.fill: parent; color: ThemeManager.backgroundPrimary }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // ---- day column ----------------------------------------------------
        Rectangle {
            Layout.preferredWidth: 180
            Layout.fillHeight: true
            color: ThemeManager.backgroundSecondary

            ListView {
                id: dayList
                objectName: "journalDays"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                spacing: 8
                topMargin: 32
                bottomMargin: 32
                model: journal.days
                cacheBuffer: 0
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded; width: 6 }
                header: Label {
                    x: 32
                    height: implicitHeight + 16
                    text: "Journal"
                    font: ThemeManager.font(28, Font.Bold)
                    color: ThemeManager.textPrimary
                }
                delegate: AbstractButton {
                    id: dayRow
                    required property int index
                    required property string key
                    required property string weekdayText
                    required property string dayText
                    required property bool selected
                    required property bool hasLogs
                    objectName: "journalDay_" + index
                    Accessible.name: weekdayText + " " + dayText
                    x: 32
                    width: dayList.width - 64
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 8
                    bottomPadding: 8
                    onClicked: journal.selectDay(index)
                    background: Rectangle {
                        radius: 8
                        color: dayRow.selected ? root.withAlpha(DesignTokens.palettePurple, 0.15)
                                               : (dayRow.hovered ? DesignTokens.glassFill : "transparent")
                        Behavior on color { ColorAnimation { duration: Motion.springSnappyDuration } }
                    }
                    contentItem: RowLayout {
                        ColumnLayout {
                            spacing: 2
                            Label {
                                text: dayRow.weekdayText
                                font: ThemeManager.font(11, Font.Medium)
                                color: dayRow.selected ? DesignTokens.palettePurple : ThemeManager.textMuted
                            }
                            Label {
                                text: dayRow.dayText
                                font: ThemeManager.font(14, Font.Medium)
                                color: dayRow.selected ? ThemeManager.textPrimary : ThemeManager.textSecondary
                            }
                        }
                        Item { Layout.fillWidth: true }
                        Rectangle {
                            objectName: "journalDayDot"
                            visible: dayRow.hasLogs
                            implicitWidth: 6
                            implicitHeight: 6
                            radius: 3
                            color: DesignTokens.paletteEmeraldAlt
                        }
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }
        Rectangle { Layout.preferredWidth: 1; Layout.fillHeight: true; color: DesignTokens.glassFill }

        // ---- day detail ----------------------------------------------------
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Item {
                Layout.fillWidth: true
                implicitHeight: headerRow.implicitHeight + 64
                RowLayout {
                    id: headerRow
                    anchors.fill: parent
                    anchors.margins: 32
                    ColumnLayout {
                        spacing: 2
                        Label {
                            objectName: "journalHeaderDate"
                            text: journal.headerDateText
                            font: ThemeManager.font(22, Font.Bold)
                            color: ThemeManager.textPrimary
                        }
                        Label {
                            objectName: "journalEntryCount"
                            text: journal.entryCountText
                            font: ThemeManager.font(13, Font.Normal)
                            color: ThemeManager.textSecondary
                        }
                    }
                    Item { Layout.fillWidth: true }
                    PressEffectModifier {
                        implicitWidth: logButton.implicitWidth
                        implicitHeight: logButton.implicitHeight
                        AbstractButton {
                            id: logButton
                            objectName: "logProgressButton"
                            anchors.fill: parent
                            text: "Log Progress"
                            leftPadding: 16
                            rightPadding: 16
                            topPadding: 8
                            bottomPadding: 8
                            onClicked: addLogSheet.open()
                            background: Rectangle {
                                radius: 12
                                opacity: logButton.hovered ? 0.9 : 1
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: DesignTokens.palettePurple }
                                    GradientStop { position: 1; color: root.withAlpha(DesignTokens.paletteCyan, 0.8) }
                                }
                            }
                            contentItem: RowLayout {
                                spacing: 6
                                Icon { symbol: "plus"; size: 13; color: "white" }
                                Label {
                                    text: logButton.text
                                    font: ThemeManager.font(13, Font.Medium)
                                    color: "white"
                                }
                            }
                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                        }
                    }
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: DesignTokens.glassFill
                }
            }

            ListView {
                id: entries
                objectName: "journalEntries"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: count > 0
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                spacing: 16
                topMargin: 32
                bottomMargin: 32
                model: journal.todayLogs
                // A busy day holds hundreds of entries: build only the cards
                // in view, so picking a day reaches the screen at once.
                cacheBuffer: 0
                // No current card: the list would keep it built out of view.
                currentIndex: -1
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded; width: 6 }
                delegate: DailyLogEntryView {
                    id: entry
                    required property int index
                    x: 32
                    width: entries.width - 64
                    objectName: "journalEntry_" + index
                    onDeleteRequested: journal.deleteLog(key)
                    // A card scrolled out and back is as open as it was.
                    Component.onCompleted: journal.restoreRow(key, entry)
                    Component.onDestruction: if (journal && isExpanded) journal.keepRow(key, entry, ["isExpanded"])
                }
            }

            // Empty state.
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: entries.count === 0
                ColumnLayout {
                    objectName: "journalEmptyState"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 32 + 80
                    spacing: 16
                    Icon {
                        Layout.alignment: Qt.AlignHCenter
                        symbol: "book.closed"
                        size: 48
                        color: ThemeManager.textMuted
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: "No entries for this day"
                        font: ThemeManager.font(18, Font.DemiBold)
                        color: ThemeManager.textSecondary
                    }
                    TextButton {
                        objectName: "emptyLogProgressButton"
                        Layout.alignment: Qt.AlignHCenter
                        text: "Log Progress"
                        textColor: DesignTokens.palettePurple
                        font: ThemeManager.font(13, Font.Normal)
                        onClicked: addLogSheet.open()
                    }
                }
            }
        }
    }

    SheetPopup {
        id: addLogSheet
        // 480 wide and as tall as the sheet's content, at least 520.
        width: 480
        sheet: Component {
            AddLogView {
                objectName: "addLogView"
                viewModel: journal
                onClosed: addLogSheet.close()
            }
        }
    }
}
