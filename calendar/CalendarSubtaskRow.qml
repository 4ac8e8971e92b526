import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One subtask under a task row: complete it, rename it in place, note it or
// delete it. The row keeps only its editors' state.
FocusScope {
    id: row

    required property string subtaskId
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
    Component.onCompleted: {
        stateKey = subtaskId
        viewModel.rowStates.restore(subtaskId, row)
    }
    Component.onDestruction: if (viewModel) viewModel.rowStates.keep(stateKey, row, keptFields)
    // The row handed over to another subtask (its task row went to another
    // task) leaves its state for the subtask it showed and starts as a new
    // row of the new one would.
    property string stateKey: ""
    onSubtaskIdChanged: {
        if (stateKey.length === 0 || subtaskId === stateKey)
            return
        viewModel.rowStates.keep(stateKey, row, keptFields)
        isEditing = false
        editText = ""
        showingNotes = false
        notesText = ""
        stateKey = subtaskId
        viewModel.rowStates.restore(subtaskId, row)
    }

    // What the editors do is written in the parts made only while they are
    // open: a function declared on the row would be made for every subtask
    // a day shows.

    // Placed by anchors rather than layouts, and its rarely shown parts made
    // only while shown: a day lists dozens of these, and each selected day
    // builds a screenful of them at once.
    implicitHeight: line.height + (note.visible ? note.height : 0)
    HoverHandler { id: hover }

    // ---- the line: arrow, check, title (or its editor), actions ------------
    Item {
        id: line
        width: parent.width
        height: Math.max(arrow.implicitHeight, check.implicitHeight,
                         row.isEditing ? renameLoader.implicitHeight : titleText.implicitHeight,
                         trailing.implicitHeight) + 8
        // What the check and the trailing actions leave of the line.
        readonly property real middleX: check.x + check.width + 8
        readonly property real middleWidth: Math.max(0, (trailing.width > 0 ? trailing.x - 8 : width - 8) - middleX)

        Icon {
            id: arrow
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            symbol: "arrow.turn.down.right"
            size: 10
            color: ThemeManager.textMuted
        }
        IconButton {
            id: check
            objectName: "subtaskCheck"
            x: arrow.x + arrow.width + 8
            anchors.verticalCenter: parent.verticalCenter
            symbol: row.isCompleted ? "checkmark.circle.fill" : "circle"
            iconSize: 13
            iconColor: row.isCompleted ? DesignTokens.palettePurple : ThemeManager.textMuted
            Accessible.name: row.isCompleted ? "Mark subtask as not done" : "Mark subtask as done"
            onClicked: row.viewModel.toggleSubtask(row.subtaskId)
        }
        Loader {
            id: renameLoader
            x: line.middleX
            width: line.middleWidth
            anchors.verticalCenter: parent.verticalCenter
            active: row.isEditing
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
                onAccepted: {
                    row.viewModel.renameSubtask(row.subtaskId, row.editText)
                    row.isEditing = false
                }
                font: ThemeManager.font(12, Font.Normal)
                color: ThemeManager.textPrimary
                selectByMouse: true
            }
        }
        Text {
            id: titleText
            objectName: "subtaskTitle"
            textFormat: Text.PlainText
            x: line.middleX
            width: line.middleWidth
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.isEditing
            text: row.title
            wrapMode: Text.Wrap
            font.family: ThemeManager.fontFamily
            font.pixelSize: 12
            font.strikeout: row.isCompleted
            color: row.isCompleted ? ThemeManager.textMuted : ThemeManager.textSecondary
        }

        // The actions while hovered or focused, the confirm while renaming:
        // never both at once, so one loader holds either.
        Loader {
            id: trailing
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            active: row.isEditing || row.isHovered || row.keyboardFocusInside
            visible: active
            sourceComponent: row.isEditing ? renameConfirm : hoverActions
            Component {
                id: hoverActions
                RowLayout {
                    objectName: "subtaskHoverActions"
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
                        onClicked: {
                            row.notesText = row.hasNotes ? row.notes : ""
                            row.showingNotes = !row.showingNotes
                            if (row.showingNotes)
                                note.item.field.forceActiveFocus()
                        }
                    }
                    IconButton {
                        objectName: "subtaskRenameButton"
                        symbol: "pencil"
                        iconSize: 10
                        iconColor: ThemeManager.textMuted
                        Accessible.name: "Rename subtask"
                        onClicked: {
                            row.editText = row.title
                            row.isEditing = true
                            renameLoader.item.forceActiveFocus()
                        }
                    }
                    IconButton {
                        objectName: "subtaskDeleteButton"
                        symbol: "trash"
                        iconSize: 10
                        iconColor: ThemeManager.textMuted
                        Accessible.name: "Delete subtask"
                        onClicked: row.viewModel.deleteSubtask(row.subtaskId)
                    }
                }
            }
            Component {
                id: renameConfirm
                IconButton {
                    objectName: "subtaskRenameConfirm"
                    enabled: row.editText.replace(/^[ \t]+|[ \t]+$/g, "").length > 0
                    opacity: enabled ? 1 : 0.4
                    symbol: "checkmark.circle.fill"
                    iconSize: 14
                    iconColor: DesignTokens.palettePurple
                    Accessible.name: "Save subtask title"
                    onClicked: {
                        row.viewModel.renameSubtask(row.subtaskId, row.editText)
                        row.isEditing = false
                    }
                }
            }
        }
    }

    // ---- the note: its editor while open, else its text if there is one ---
    Loader {
        id: note
        x: 38
        y: line.height
        width: parent.width - 46
        active: row.showingNotes || row.hasNotes
        visible: active
        sourceComponent: row.showingNotes ? noteEditor : noteText
    }
    // The loaded part carries the gap below it.
    Component {
        id: noteEditor
        Item {
            property alias field: noteField
            implicitHeight: editorLine.implicitHeight + 4
            RowLayout {
                id: editorLine
                width: parent.width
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
                    onClicked: {
                        row.viewModel.updateSubtaskNotes(row.subtaskId, row.notesText)
                        row.showingNotes = false
                    }
                }
            }
        }
    }
    Component {
        id: noteText
        Item {
            implicitHeight: noteLabel.implicitHeight + 4
            Label {
                id: noteLabel
                objectName: "subtaskNoteText"
                width: parent.width
                text: row.notes
                wrapMode: Text.Wrap
                font: ThemeManager.font(11, Font.Normal)
                color: ThemeManager.textMuted
            }
        }
    }
}
