import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// "Recent Achievements" on the dashboard: the five latest wins with their
// relative dates, "See All" to the achievements page, and while there is no
// win a prompt that opens the add-win sheet.
ColumnLayout {
    id: root

    property AchievementsViewModel viewModel: null

    spacing: 16

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Icon { symbol: "trophy.fill"; size: 13; color: DesignTokens.paletteViolet }
        Label {
            text: "Recent Achievements"
            font: ThemeManager.font(22, Font.DemiBold)
            color: ThemeManager.textPrimary
        }
        Item { Layout.fillWidth: true }
        TextButton {
            objectName: "seeAllWinsButton"
            text: "See All"
            font: ThemeManager.font(13, Font.Medium)
            textColor: DesignTokens.paletteViolet
            onClicked: AppViewModel.selectDestinationAnimated(AppDestination.Achievements)
        }
    }

    AbstractButton {
        objectName: "logFirstWinButton"
        visible: root.viewModel && root.viewModel.recent.count === 0
        onClicked: addSheet.open()
        background: Item {}
        contentItem: RowLayout {
            spacing: 8
            Icon { symbol: "trophy"; size: 14; color: Qt.rgba(0x7C / 255, 0x3A / 255, 0xED / 255, 0.5) }
            Label {
                text: "Log your first win \u2192"
                font: ThemeManager.font(13, Font.Medium)
                color: ThemeManager.textMuted
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        visible: root.viewModel && root.viewModel.recent.count > 0
        Repeater {
            model: root.viewModel ? root.viewModel.recent : null
            delegate: RowLayout {
                id: row
                required property int index
                required property string emoji
                required property string title
                required property string categoryText
                required property bool hasCategory
                required property string relativeText
                required property bool isLast
                objectName: "recentWin_" + index
                Layout.fillWidth: true
                spacing: 0
                ColumnLayout {
                    Layout.preferredWidth: 38
                    Layout.alignment: Qt.AlignTop
                    spacing: 0
                    Rectangle {
                        implicitWidth: 30
                        implicitHeight: 30
                        radius: 15
                        color: Qt.rgba(0x7C / 255, 0x3A / 255, 0xED / 255, 0.15)
                        Text {
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: row.emoji
                            font.family: "Noto Color Emoji"
                            font.pixelSize: 15
                        }
                    }
                    Rectangle {
                        Layout.leftMargin: 14.25
                        visible: !row.isLast
                        implicitWidth: 1.5
                        implicitHeight: 24
                        color: DesignTokens.glassFill
                    }
                }
                RowLayout {
                    id: line
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.leftMargin: 8
                    Layout.topMargin: 5
                    Layout.bottomMargin: row.isLast ? 0 : 8
                    // The title keeps its own width and gives way only when
                    // the line is full; the category follows it.
                    Row {
                        id: titleAndCategory
                        Layout.fillWidth: true
                        spacing: 6
                        Text {
                            textFormat: Text.PlainText
                            width: Math.min(implicitWidth,
                                            titleAndCategory.width - (capsule.visible ? capsule.width + 6 : 0))
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.title
                            elide: Text.ElideRight
                            font: ThemeManager.font(13, Font.Medium)
                            color: ThemeManager.textPrimary
                        }
                        Rectangle {
                            id: capsule
                            visible: row.hasCategory
                            anchors.verticalCenter: parent.verticalCenter
                            width: categoryLabel.implicitWidth + 12
                            height: categoryLabel.implicitHeight + 4
                            radius: height / 2
                            color: Qt.rgba(0x7C / 255, 0x3A / 255, 0xED / 255, 0.1)
                            Text {
                                id: categoryLabel
                                textFormat: Text.PlainText
                                anchors.centerIn: parent
                                text: row.categoryText
                                font: ThemeManager.font(9, Font.Medium)
                                color: DesignTokens.paletteViolet
                            }
                        }
                    }
                    Text {
                        id: relative
                        textFormat: Text.PlainText
                        text: row.relativeText
                        font: ThemeManager.font(11, Font.Normal)
                        color: ThemeManager.textMuted
                    }
                }
            }
        }
    }

    SheetPopup {
        id: addSheet
        width: 480
        height: 600
        onClosed: if (root.viewModel) root.viewModel.fetchAll()
        sheet: Component {
            AddAchievementSheet {
                viewModel: root.viewModel
                onClosed: addSheet.close()
            }
        }
    }
}
