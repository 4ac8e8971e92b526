import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The "Log Progress" sheet of the journal: one entry for one goal on the day
// the journal shows, with mood, energy and focus from 1 to 5 and a note. The
// presenter gives the size; closed() follows "Cancel" and a save.
Rectangle {
    id: root

    property DailyLogViewModel viewModel: null
    readonly property AddLogForm form: form

    signal closed()

    color: ThemeManager.backgroundSecondary
    radius: DesignTokens.sheetRadius
    implicitWidth: 480
    // As tall as its content with its gaps of 32, and never less than the
    // 520 the journal asks for. A window too short for that squeezes the
    // sheet: the fields then scroll and the buttons stay in view.
    implicitHeight: Math.max(520, 32 + fields.implicitHeight + 32 + 32 + buttons.implicitHeight + 32)

    AddLogForm {
        id: form
        viewModel: root.viewModel
    }

    component RatingRow: RowLayout {
        id: rating
        property string label
        property var emojis: []
        property int value: 3
        signal picked(int level)
        Label {
            Layout.preferredWidth: 60
            text: rating.label
            font: ThemeManager.font(13, Font.Medium)
            color: ThemeManager.textSecondary
        }
        RowLayout {
            spacing: 8
            Repeater {
                model: rating.emojis
                delegate: AbstractButton {
                    id: level
                    required property string modelData
                    required property int index
                    readonly property bool selected: rating.value === index + 1
                    objectName: rating.label.toLowerCase() + "_" + (index + 1)
                    Accessible.name: rating.label + " " + (index + 1)
                    implicitWidth: 36
                    implicitHeight: 36
                    onClicked: rating.picked(index + 1)
                    background: Item {}
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: level.modelData
                        font.family: "Noto Color Emoji"
                        font.pixelSize: level.selected ? 24 : 18
                        opacity: level.selected ? 1 : 0.4
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Behavior on opacity { SpringNumberAnimation { spring: "springBouncy" } }
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }
    }

    Flickable {
        id: fieldsView
        objectName: "logFieldsScroller"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.bottomMargin: 32
        contentWidth: width
        contentHeight: fields.implicitHeight + 64
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded; width: 6 }

        ColumnLayout {
            id: fields
            x: 32
            y: 32
            width: fieldsView.width - 64
            spacing: 32

            Label {
                text: "Log Progress"
                font: ThemeManager.font(22, Font.Bold)
                color: ThemeManager.textPrimary
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    text: "FOR GOAL"
                    font.family: ThemeManager.fontFamily
                    font.pixelSize: 10
                    font.letterSpacing: 1.2
                    color: ThemeManager.textMuted
                }
                HorizontalScrollRow {
                    Layout.fillWidth: true
                    fadeColor: root.color
                    RowLayout {
                        spacing: 8
                        Repeater {
                            model: form.goals
                            delegate: AbstractButton {
                                id: chip
                                required property string key
                                required property string title
                                required property string colorHex
                                readonly property bool selected: form.selectedGoalKey === key
                                objectName: "goalChip_" + title
                                Accessible.name: title
                                leftPadding: 8
                                rightPadding: 8
                                topPadding: 4
                                bottomPadding: 4
                                onClicked: form.selectedGoalKey = key
                                background: Rectangle {
                                    radius: height / 2
                                    color: chip.selected ? chip.colorHex : ThemeManager.backgroundTertiary
                                }
                                contentItem: RowLayout {
                                    spacing: 4
                                    Rectangle {
                                        implicitWidth: 8
                                        implicitHeight: 8
                                        radius: 4
                                        color: chip.colorHex
                                        border.width: chip.selected ? 1 : 0
                                        border.color: "white"
                                    }
                                    Label {
                                        text: chip.title
                                        font: ThemeManager.font(12, Font.Medium)
                                        color: chip.selected ? "white" : ThemeManager.textSecondary
                                    }
                                }
                                HoverHandler { cursorShape: Qt.PointingHandCursor }
                            }
                        }
                    }
                }
            }

            RatingRow {
                label: "Mood"
                emojis: form.moodEmojis
                value: form.moodScore
                onPicked: level => form.moodScore = level
            }
            RatingRow {
                label: "Energy"
                emojis: form.energyEmojis
                value: form.energyScore
                onPicked: level => form.energyScore = level
            }
            RatingRow {
                label: "Focus"
                emojis: form.focusEmojis
                value: form.productivityScore
                onPicked: level => form.productivityScore = level
            }

            NotesBox {
                objectName: "logNotes"
                Layout.fillWidth: true
                implicitHeight: 80
                font: ThemeManager.font(13, Font.Normal)
                placeholderText: "How did it go today?"
                text: form.notes
                onTextChanged: if (text !== form.notes) form.notes = text
            }
        }
    }

    RowLayout {
        id: buttons
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 32
        TextButton {
            objectName: "cancelLogButton"
            text: "Cancel"
            font: ThemeManager.font(14, Font.Normal)
            textColor: ThemeManager.textSecondary
            onClicked: root.closed()
        }
        Item { Layout.fillWidth: true }
        TextButton {
            objectName: "saveEntryButton"
            text: "Save Entry"
            enabled: form.canSave
            font: ThemeManager.font(14, Font.Medium)
            textColor: form.canSave ? DesignTokens.palettePurple : ThemeManager.textMuted
            onClicked: {
                if (form.save())
                    root.closed()
            }
        }
    }
}
