import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One step of a milestone card, for the selected day only: a tick for a step
// to complete, a written note for a step to write. Both are kept in the
// settings per step and day; the step record itself is never changed.
Item {
    id: row

    required property var modelData
    required property CalendarViewModel viewModel
    property color goalColor: "#8B5CF6"

    readonly property string stepId: modelData.stepId
    readonly property string day: modelData.day
    readonly property bool isNote: modelData.isNote
    property bool isCheckedToday: false
    property string inputText: ""
    property bool isEditing: true
    // The stored note, read afresh when the day's marks change.
    property string storedNote: ""

    function loadCheck() { isCheckedToday = viewModel.stepChecked(stepId, day) }
    function toggleCheck() {
        isCheckedToday = !isCheckedToday
        viewModel.setStepChecked(stepId, day, isCheckedToday)
    }
    function loadNote() {
        storedNote = viewModel.stepNote(stepId, day)
        inputText = storedNote
        isEditing = storedNote.length === 0
    }
    function saveNote() {
        if (inputText.length === 0)
            return
        viewModel.saveStepNote(stepId, day, inputText)
        storedNote = viewModel.stepNote(stepId, day)
        isEditing = false
    }

    Component.onCompleted: isNote ? loadNote() : loadCheck()
    implicitHeight: isNote ? noteColumn.implicitHeight + 16 : checkRow.implicitHeight + 12

    RowLayout {
        id: checkRow
        visible: !row.isNote
        x: 16
        y: 6
        width: parent.width - 32
        spacing: 8
        IconButton {
            objectName: "stepCheck"
            symbol: row.isCheckedToday ? "checkmark.circle.fill" : "circle"
            iconSize: 16
            iconColor: row.isCheckedToday ? row.goalColor : ThemeManager.textMuted
            scale: row.isCheckedToday ? 1 : 0.96
            Behavior on scale { NumberAnimation { duration: Motion.springBouncyDuration; easing: Motion.springBouncy } }
            Accessible.name: row.isCheckedToday ? "Untick step" : "Tick step"
            onClicked: row.toggleCheck()
        }
        Label {
            objectName: "stepTitle"
            Layout.fillWidth: true
            text: row.modelData.title
            wrapMode: Text.Wrap
            font.family: ThemeManager.fontFamily
            font.pixelSize: 13
            font.strikeout: row.isCheckedToday
            color: row.isCheckedToday ? ThemeManager.textMuted : ThemeManager.textPrimary
        }
    }

    ColumnLayout {
        id: noteColumn
        visible: row.isNote
        x: 16
        y: 8
        width: parent.width - 32
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Icon { symbol: "pencil.line"; size: 13; color: row.goalColor }
            Label {
                Layout.fillWidth: true
                text: row.modelData.title
                elide: Text.ElideRight
                font: ThemeManager.font(13, Font.Medium)
                color: ThemeManager.textPrimary
            }
            AbstractButton {
                id: editButton
                objectName: "stepEditButton"
                visible: !row.isEditing && row.storedNote.length > 0
                focusPolicy: Qt.StrongFocus
                leftPadding: 8
                rightPadding: 8
                topPadding: 3
                bottomPadding: 3
                Accessible.name: "Edit"
                onClicked: {
                    row.isEditing = true
                    noteEditor.forceActiveFocus()
                }
                contentItem: Row {
                    spacing: 3
                    Icon { anchors.verticalCenter: parent.verticalCenter; symbol: "pencil"; size: 10; color: row.goalColor }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Edit"
                        font: ThemeManager.font(11, Font.Medium)
                        color: row.goalColor
                    }
                }
                background: Rectangle {
                    radius: height / 2
                    color: DesignTokens.withOpacity(row.goalColor, 0.12)
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(120, Math.max(60, noteEditor.implicitHeight + 16))
            visible: row.isEditing
            radius: 8
            color: ThemeManager.backgroundTertiary
            ScrollView {
                anchors.fill: parent
                anchors.margins: 8
                TextArea {
                    id: noteEditor
                    objectName: "stepNoteEditor"
                    padding: 0
                    background: null
                    text: row.inputText
                    onTextChanged: if (activeFocus) row.inputText = text
                    wrapMode: TextEdit.Wrap
                    font: ThemeManager.font(13, Font.Normal)
                    color: ThemeManager.textPrimary
                    selectByMouse: true
                }
            }
        }
        FilledButton {
            objectName: "stepNoteSave"
            visible: row.isEditing
            text: "Save"
            font: ThemeManager.font(13, Font.Medium)
            verticalPadding: 5
            enabled: row.inputText.length > 0
            fillColor: enabled ? row.goalColor : DesignTokens.withOpacity(ThemeManager.textMuted, 0.3)
            onClicked: row.saveNote()
        }
        Label {
            objectName: "stepNoteText"
            Layout.fillWidth: true
            visible: !row.isEditing && row.storedNote.length > 0
            text: row.storedNote
            wrapMode: Text.Wrap
            padding: 8
            font: ThemeManager.font(13, Font.Normal)
            color: ThemeManager.textSecondary
            background: Rectangle {
                radius: 8
                color: DesignTokens.withOpacity(ThemeManager.backgroundTertiary, 0.5)
            }
        }
    }
}
