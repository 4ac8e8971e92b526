import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One subtask under a task row: complete it, rename it in place, note it or
// delete it. The row keeps only its editors' state.
FocusScope {
    id: row

    required property string key
    required property string title
    required property string notes
    required property bool hasNotes
    required property bool isCompleted
    required property CalendarViewModel viewModel

    readonly property bool isHovered: hover.hovered
    property bool isEditing: false
    property string editText: ""
    property bool showingNotes: false
    property string notesText: ""
    // Keyboard focus only: a clicked check keeps the focus but not the actions.
    readonly property bool keyboardFocusInside: activeFocus && Window.activeFocusItem !== null
                                                && Window.activeFocusItem.visualFocus === true

    readonly property var keptFields: ["isEditing", "editText", "showingNotes", "notesText"]
    Component.onCompleted: viewModel.rowStates.restore(key, row)
    Component.onDestruction: if (viewModel) viewModel.rowStates.keep(key, row, keptFields)

    function blank(text) { return text.replace(/^[ \t]+|[ \t]+$/g, "").length === 0 }
    function beginRename() {
        editText = title
        isEditing = true
        renameLoader.item.forceActiveFocus()
    }
    function commitRename() {
        viewModel.renameSubtask(key, editText)
        isEditing = false
    }
    function toggleNoteEditor() {
        notesText = hasNotes ? notes : ""
        showingNotes = !showingNotes
        if (showingNotes)
            noteLoader.item.field.forceActiveFocus()
    }
    function saveNotes() {
        viewModel.updateSubtaskNotes(key, notesText)
        showingNotes = false
    }

    implicitHeight: column.implicitHeight
    HoverHandler { id: hover }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            spacing: 8

            Icon { symbol: "arrow.turn.down.right"; size: 10; color: ThemeManager.textMuted }
            IconButton {
                objectName: "subtaskCheck"
                symbol: row.isCompleted ? "checkmark.circle.fill" : "circle"
                iconSize: 13
                iconColor: row.isCompleted ? DesignTokens.palettePurple : ThemeManager.textMuted
                Accessible.name: row.isCompleted ? "Mark subtask as not done" : "Mark subtask as done"
                onClicked: row.viewModel.toggleSubtask(row.key)
            }
            Loader {
                id: renameLoader
                active: row.isEditing
                Layout.fillWidth: true
                visible: active
                sourceComponent: TextField {
                    id: renameField
                    objectName: "subtaskRenameField"
                    padding: 0
                    background: null
                    placeholderText: "Subtask title"
                    placeholderTextColor: ThemeManager.textMuted
                    text: row.editText
                    onTextEdited: row.editText = text
                    onAccepted: row.commitRename()
                    font: ThemeManager.font(12, Font.Normal)
                    color: ThemeManager.textPrimary
                    selectByMouse: true
                }
            }
            Label {
                objectName: "subtaskTitle"
                Layout.fillWidth: true
                visible: !row.isEditing
                text: row.title
                wrapMode: Text.Wrap
                font.family: ThemeManager.fontFamily
                font.pixelSize: 12
                font.strikeout: row.isCompleted
                color: row.isCompleted ? ThemeManager.textMuted : ThemeManager.textSecondary
            }

            Loader {
                objectName: "subtaskHoverActions"
                active: (row.isHovered || row.keyboardFocusInside) && !row.isEditing
                visible: active
                sourceComponent: RowLayout {
                    spacing: 6
                    IconButton {
                        objectName: "subtaskNoteButton"
                        symbol: row.hasNotes ? "note.text" : "note.text.badge.plus"
                        iconSize: 10
                        iconColor: row.hasNotes ? DesignTokens.palettePurple : ThemeManager.textMuted
                        Accessible.name: row.hasNotes ? "Edit note" : "Add note"
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        ToolTip.text: row.hasNotes ? "Edit note" : "Add note"
                        onClicked: row.toggleNoteEditor()
                    }
                    IconButton {
                        objectName: "subtaskRenameButton"
                        symbol: "pencil"
                        iconSize: 10
                        iconColor: ThemeManager.textMuted
                        Accessible.name: "Rename subtask"
                        onClicked: row.beginRename()
                    }
                    IconButton {
                        objectName: "subtaskDeleteButton"
                        symbol: "trash"
                        iconSize: 10
                        iconColor: ThemeManager.textMuted
                        Accessible.name: "Delete subtask"
                        onClicked: row.viewModel.deleteSubtask(row.key)
                    }
                }
            }
            Loader {
                active: row.isEditing
                visible: active
                sourceComponent: IconButton {
                    objectName: "subtaskRenameConfirm"
                    enabled: !row.blank(row.editText)
                    opacity: enabled ? 1 : 0.4
                    symbol: "checkmark.circle.fill"
                    iconSize: 14
                    iconColor: DesignTokens.palettePurple
                    Accessible.name: "Save subtask title"
                    onClicked: row.commitRename()
                }
            }
        }

        Loader {
            id: noteLoader
            active: row.showingNotes
            Layout.fillWidth: true
            Layout.leftMargin: 38
            Layout.rightMargin: 8
            Layout.bottomMargin: 4
            visible: active
            sourceComponent: RowLayout {
                property alias field: noteField
                spacing: 8
                TextArea {
                    id: noteField
                    objectName: "subtaskNoteField"
                    Layout.fillWidth: true
                    Layout.maximumHeight: 3 * 16 + 4
                    padding: 0
                    background: null
                    placeholderText: "Add a note..."
                    placeholderTextColor: ThemeManager.textMuted
                    text: row.notesText
                    onTextChanged: if (activeFocus) row.notesText = text
                    wrapMode: TextEdit.Wrap
                    font: ThemeManager.font(11, Font.Normal)
                    color: ThemeManager.textPrimary
                    selectByMouse: true
                }
                IconButton {
                    objectName: "subtaskNoteSave"
                    Layout.alignment: Qt.AlignTop
                    symbol: "checkmark.circle.fill"
                    iconSize: 13
                    iconColor: DesignTokens.palettePurple
                    Accessible.name: "Save note"
                    onClicked: row.saveNotes()
                }
            }
        }
        Label {
            objectName: "subtaskNoteText"
            Layout.fillWidth: true
            Layout.leftMargin: 38
            Layout.rightMargin: 8
            Layout.bottomMargin: 4
            visible: !row.showingNotes && row.hasNotes
            text: row.notes
            wrapMode: Text.Wrap
            font: ThemeManager.font(11, Font.Normal)
            color: ThemeManager.textMuted
        }
    }
}
