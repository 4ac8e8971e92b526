import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Every logged win on one timeline, grouped by year with the newest year
// first, with "Add Win" and, for a store without wins, an empty state.
Item {
    id: root

    readonly property AchievementsViewModel viewModel: wins

    AchievementsViewModel { id: wins }
    // Opens on the turn after the frame that first shows the page.
    FirstFrameGate { id: firstFrame }

    function withAlpha(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    ListView {
        id: timeline
        objectName: "achievementsTimeline"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        topMargin: 32
        bottomMargin: 32
        model: wins.timeline
        // Rows are built as they near the view; the one past the edge stays
        // ready for Tab, and no screenful more is built up front. The first
        // frame builds only the rows in sight: each win's emoji costs its
        // picture decoded to be measured.
        cacheBuffer: firstFrame.open ? 120 : 0
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded; width: 6 }

        header: ColumnLayout {
            x: 32
            width: timeline.width - 64
            spacing: 32
            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    spacing: 6
                    Label {
                        text: "Achievements"
                        font: ThemeManager.font(34, Font.Bold)
                        color: ThemeManager.textPrimary
                    }
                    Label {
                        objectName: "winsCount"
                        text: wins.achievementCount + " wins logged"
                        font: ThemeManager.font(15, Font.Normal)
                        color: ThemeManager.textSecondary
                    }
                }
                Item { Layout.fillWidth: true }
                FilledButton {
                    objectName: "addWinButton"
                    text: "Add Win"
                    font: ThemeManager.font(13, Font.Medium)
                    fillColor: DesignTokens.paletteViolet
                    radius: 8
                    horizontalPadding: 16
                    verticalPadding: 8
                    onClicked: addSheet.open()
                    contentItem: RowLayout {
                        spacing: 6
                        Icon { symbol: "plus"; size: 12; color: "white" }
                        Label {
                            text: "Add Win"
                            font: ThemeManager.font(13, Font.Medium)
                            color: "white"
                        }
                    }
                }
            }

            // Empty state, built only while there is no win: a full timeline
            // never shows it.
            Loader {
                Layout.fillWidth: true
                Layout.topMargin: 60
                visible: active
                active: wins.achievementCount === 0
                sourceComponent: ColumnLayout {
                    objectName: "winsEmptyState"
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
                            color: root.withAlpha(DesignTokens.paletteViolet, 0.3)
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 50
                            color: root.withAlpha(DesignTokens.paletteViolet, 0.1)
                        }
                        GradientIcon {
                            objectName: "emptyTrophy"
                            anchors.centerIn: parent
                            symbol: "trophy.fill"
                            size: 44
                            startColor: DesignTokens.paletteViolet
                            endColor: DesignTokens.paletteIndigo
                        }
                    }
                    ColumnLayout {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.fillWidth: true
                        spacing: 8
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: "Log Your First Win"
                            font: ThemeManager.font(22, Font.DemiBold)
                            color: ThemeManager.textPrimary
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: "Every achievement deserves to be remembered."
                            font: ThemeManager.font(15, Font.Normal)
                            color: ThemeManager.textSecondary
                        }
                    }
                    FilledButton {
                        objectName: "addAchievementButton"
                        Layout.alignment: Qt.AlignHCenter
                        text: "Add Achievement"
                        font: ThemeManager.font(15, Font.Medium)
                        fillColor: DesignTokens.paletteViolet
                        radius: 12
                        horizontalPadding: 32
                        verticalPadding: 16
                        onClicked: addSheet.open()
                    }
                }
            }
            Item { implicitHeight: 0 }
        }

        delegate: ColumnLayout {
            id: entry
            required property int index
            required property string key
            required property string year
            required property bool firstOfYear
            required property string emoji
            required property string title
            required property string categoryText
            required property bool hasCategory
            required property double dateMsecs
            required property string desc
            x: 32
            width: timeline.width - 64
            spacing: 8
            Label {
                objectName: "yearLabel_" + entry.year
                visible: entry.firstOfYear
                Layout.leftMargin: 44
                // Year sections stand 32 apart; the first follows the header.
                Layout.topMargin: entry.index === 0 ? 0 : 24
                text: entry.year
                font.family: ThemeManager.fontFamily
                font.pixelSize: 11
                font.letterSpacing: 1.5
                color: ThemeManager.textMuted
            }
            AchievementTimelineRow {
                objectName: "winRow_" + entry.index
                Layout.fillWidth: true
                key: entry.key
                emoji: entry.emoji
                title: entry.title
                categoryText: entry.categoryText
                hasCategory: entry.hasCategory
                dateText: wins.mediumDateText(entry.dateMsecs)
                desc: entry.desc
                onDeleteRequested: wins.deleteAchievement(entry.key)
            }
        }
    }

    SheetPopup {
        id: addSheet
        width: 480
        height: 600
        onClosed: wins.fetchAll()
        sheet: Component {
            AddAchievementSheet {
                viewModel: wins
                onClosed: addSheet.close()
            }
        }
    }
}
