import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One journal entry: the goal's dot and title, mood and energy chips, and a
// chevron that opens the notes. Right-click (or the menu key) offers
// "Delete Entry", which asks deleteRequested at once.
FocusScope {
    id: root

    required property string key
    required property string title
    required property string colorHex
    required property bool hasGoal
    required property string moodEmoji
    required property int moodScore
    required property string energyEmoji
    required property int energyScore
    required property string notes
    property bool isExpanded: false
    readonly property color dotColor: hasGoal ? colorHex : DesignTokens.palettePurple

    signal deleteRequested()

    implicitHeight: glass.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Keys.onSpacePressed: root.isExpanded = !root.isExpanded
    Keys.onReturnPressed: root.isExpanded = !root.isExpanded
    Keys.onMenuPressed: entryMenu.get().popup(root, 24, 24)
    Keys.onDeletePressed: root.deleteRequested()

    component ScoreChip: Rectangle {
        id: chip
        property string emoji
        property int score
        implicitWidth: chipRow.implicitWidth + 12
        implicitHeight: chipRow.implicitHeight + 6
        radius: height / 2
        color: ThemeManager.backgroundTertiary
        RowLayout {
            id: chipRow
            anchors.centerIn: parent
            spacing: 2
            Text {
                textFormat: Text.PlainText
                text: chip.emoji
                font.family: "Noto Color Emoji"
                font.pixelSize: 12
            }
            Label {
                text: String(chip.score)
                font: ThemeManager.font(11, Font.Bold)
                color: ThemeManager.textSecondary
            }
        }
    }

    PremiumGlassModifier {
        id: glass
        width: parent.width
        implicitHeight: body.implicitHeight + 32
        cornerRadius: 18
        intensity: 1.0
        accentColor: "white"

        ColumnLayout {
            id: body
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                Rectangle {
                    implicitWidth: 10
                    implicitHeight: 10
                    radius: 5
                    color: root.dotColor
                }
                Label {
                    Layout.fillWidth: true
                    text: root.title
                    elide: Text.ElideRight
                    font: ThemeManager.font(14, Font.Medium)
                    color: ThemeManager.textPrimary
                }
                RowLayout {
                    spacing: 8
                    ScoreChip { objectName: "moodChip"; emoji: root.moodEmoji; score: root.moodScore }
                    ScoreChip { objectName: "energyChip"; emoji: root.energyEmoji; score: root.energyScore }
                }
                IconButton {
                    objectName: "expandButton"
                    symbol: root.isExpanded ? "chevron.up" : "chevron.down"
                    iconSize: 11
                    iconColor: ThemeManager.textMuted
                    inset: 4
                    Accessible.name: root.isExpanded ? "Hide notes" : "Show notes"
                    onClicked: root.isExpanded = !root.isExpanded
                }
            }

            Label {
                objectName: "entryNotes"
                Layout.fillWidth: true
                Layout.topMargin: 2
                visible: root.isExpanded && root.notes.length > 0
                text: root.notes
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font: ThemeManager.font(13, Font.Normal)
                color: ThemeManager.textSecondary
            }
        }
    }

    Behavior on implicitHeight { SpringNumberAnimation {} }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: entryMenu.get().popup()
    }
    FocusRing { radius: 20 }

    OnDemand {
        id: entryMenu
        parentItem: root
        component: Component {
            Menu {
                MenuItem {
                    objectName: "deleteEntryItem"
                    text: "Delete Entry"
                    icon.name: "trash"
                    ControlStyle.destructive: true
                    onTriggered: root.deleteRequested()
                }
            }
        }
    }
}
