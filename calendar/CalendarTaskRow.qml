import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One task of the selected day. The row keeps only what the user is doing
// (editors open, text typed, the follow-up date); every change goes through
// the view model, and the row stays while the list updates around it.
FocusScope {
    id: row

    required property string key
    required property string title
    required property string notes
    required property bool hasNotes
    required property bool isCompleted
    required property bool isFollowUp
    required property bool isCarried
    required property bool isRepeating
    required property bool hasCategory
    required property string categoryName
    required property string categoryColor
    required property int subtaskCount
    required property KeyedRowsModel subtasks
    required property CalendarViewModel viewModel

    property bool isExpanded: true
    readonly property bool isHovered: hover.hovered
    property bool isEditing: false
    property string editText: ""
    property bool showingAddSubtask: false
    property string newSubtaskTitle: ""
    property bool showingFollowUpPopover: false
    property date followUpDate: viewModel.followUpProposal()
    property bool showingNotes: false
    property string notesText: ""
    // Focus that came by the keyboard: a click on the check or the chevron
    // also gives its button the focus, and the actions must not stay on
    // after the pointer has left.
    readonly property bool keyboardFocusInside: activeFocus && Window.activeFocusItem !== null
                                                && Window.activeFocusItem.visualFocus === true
    readonly property bool showActions: isHovered || keyboardFocusInside || showingFollowUpPopover || showingNotes

    // Rows are built only while in view: what the user was doing waits in
    // the view model while the row is scrolled out.
    readonly property var keptFields: ["isExpanded", "isEditing", "editText", "showingAddSubtask",
        "newSubtaskTitle", "followUpDate", "showingNotes", "notesText"]
    Component.onCompleted: {
        stateKey = key
        viewModel.rowStates.restore(key, row)
    }
    Component.onDestruction: if (viewModel) viewModel.rowStates.keep(stateKey, row, keptFields)

    // The list hands the row over to another task (another day's tasks take
    // the rows of the day before): it leaves its state for the task it
    // showed, starts as a new row of the new task would, and takes its new
    // height at once rather than with the spring.
    property string stateKey: ""
    property bool handingOver: false
    onKeyChanged: {
        if (stateKey.length === 0 || key === stateKey)
            return
        handingOver = true
        viewModel.rowStates.keep(stateKey, row, keptFields)
        isExpanded = true
        isEditing = false
        editText = ""
        showingAddSubtask = false
        newSubtaskTitle = ""
        followUpDate = viewModel.followUpProposal()
        showingNotes = false
        notesText = ""
        showingFollowUpPopover = false
        stateKey = key
        viewModel.rowStates.restore(key, row)
        // Every field of the new task has arrived by then.
        Qt.callLater(() => {
            leading.forceLayout()
            trailing.forceLayout()
            subtaskSection.forceLayout()
            column.forceLayout()
            row.handingOver = false
        })
    }

    // What the editors do is written in the parts that are made only while
    // the editor is open: a function declared on the row would be made for
    // every row a day shows, and almost none of them is ever edited.

    implicitHeight: frame.implicitHeight
    Behavior on implicitHeight {
        enabled: !row.handingOver
        NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy }
    }

    HoverHandler { id: hover }

    // Placed by anchors and columns rather than layouts, and its rarely shown
    // parts made only while shown: selecting a day builds a screenful of
    // these rows at once.
    Rectangle {
        id: frame
        width: parent.width
        // The subtasks keep 4 below them.
        implicitHeight: column.implicitHeight + (subtaskSection.visible ? 4 : 0)
        radius: 8
        color: ThemeManager.backgroundSecondary
        clip: true

        Column {
            id: column
            width: parent.width

            // ---- main line ---------------------------------------------------
            Item {
                id: line
                width: parent.width
                height: Math.max(check.implicitHeight,
                                 row.isEditing ? renameLoader.implicitHeight : leading.implicitHeight,
                                 trailing.implicitHeight) + 16
                // What the check and the trailing buttons leave of the line.
                readonly property real middleX: check.x + check.width + 8
                readonly property real middleWidth: Math.max(40, (trailing.width > 0 ? trailing.x - 8 : width - 8)
                                                                 - middleX)

                IconButton {
                    id: check
                    objectName: "taskCheck"
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: row.isCompleted ? "checkmark.circle.fill" : "circle"
                    iconSize: 16
                    iconColor: row.isCompleted ? DesignTokens.palettePurple : ThemeManager.textMuted
                    Accessible.name: row.isCompleted ? "Mark as not done" : "Mark as done"
                    onClicked: row.viewModel.toggleTask(row.key)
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
                        objectName: "taskRenameField"
                        padding: 0
                        background: null
                        placeholderText: "Task title"
                        placeholderTextColor: ThemeManager.textMuted
                        text: row.editText
                        onTextEdited: row.editText = text
                        onAccepted: {
                            row.viewModel.renameTask(row.key, row.editText)
                            row.isEditing = false
                        }
                        font: ThemeManager.font(13, Font.Normal)
                        color: ThemeManager.textPrimary
                        selectByMouse: true
                    }
                }
                // The title with its chip, repeat icon and origin badge. They
                // share what the actions leave of the line: the title wraps
                // and the marks move below it when the line is too narrow.
                Flow {
                    id: leading
                    objectName: "taskLeading"
                    // Its own width comes from the line; asking the Flow for a
                    // natural width would ask its title, which takes that width.
                    x: line.middleX
                    width: line.middleWidth
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !row.isEditing
                    spacing: 8
                    // The height of one line, so that the title and the
                    // marks sit on one centre as in a row.
                    readonly property real lineHeight: Math.max(titleText.implicitHeight / Math.max(1, titleText.lineCount),
                                                                 categoryChip.implicitHeight)

                    Item {
                        id: titleLine
                        width: Math.min(titleText.implicitWidth, leading.width)
                        height: Math.max(titleText.implicitHeight, leading.lineHeight)
                        Text {
                            id: titleText
                            textFormat: Text.PlainText
                            objectName: "taskTitle"
                            width: parent.width
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.title
                            wrapMode: Text.Wrap
                            font.family: ThemeManager.fontFamily
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            font.strikeout: row.isCompleted
                            color: row.isCompleted ? ThemeManager.textMuted : ThemeManager.textPrimary
                        }
                    }
                    Item {
                        visible: row.hasCategory
                        width: categoryChip.implicitWidth
                        height: leading.lineHeight
                        Rectangle {
                            id: categoryChip
                            objectName: "taskCategoryChip"
                            anchors.verticalCenter: parent.verticalCenter
                            width: implicitWidth
                            height: implicitHeight
                            implicitWidth: categoryText.implicitWidth + 14
                            implicitHeight: categoryText.implicitHeight + 4
                            radius: height / 2
                            color: DesignTokens.withOpacity(ThemeManager.colorFromHex(row.categoryColor), 0.12)
                            Text {
                                id: categoryText
                                textFormat: Text.PlainText
                                anchors.centerIn: parent
                                text: row.categoryName
                                font: ThemeManager.font(10, Font.Medium)
                                color: row.categoryColor
                            }
                        }
                    }
                    // Most tasks happen once: made only for those that repeat.
                    Loader {
                        active: row.isRepeating
                        visible: active
                        sourceComponent: Item {
                            width: repeatIcon.implicitWidth
                            height: leading.lineHeight
                            Icon {
                                id: repeatIcon
                                objectName: "taskRepeatIcon"
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: "repeat"
                                size: 10
                                color: DesignTokens.withOpacity(DesignTokens.palettePurple, 0.7)
                            }
                        }
                    }
                    // Few tasks carry one: made only for those.
                    Loader {
                        active: row.isFollowUp || row.isCarried
                        visible: active
                        sourceComponent: Item {
                            width: originBadge.implicitWidth
                            height: leading.lineHeight
                            Row {
                                id: originBadge
                                objectName: row.isFollowUp ? "followUpBadge" : "carriedBadge"
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                Icon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    symbol: row.isFollowUp ? "bell.badge" : "arrow.uturn.right"
                                    size: 9
                                    color: DesignTokens.withOpacity(DesignTokens.paletteAmber, 0.8)
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: row.isFollowUp ? "follow-up" : "carried"
                                    font: ThemeManager.font(9, Font.Medium)
                                    color: DesignTokens.withOpacity(DesignTokens.paletteAmber, 0.8)
                                }
                            }
                        }
                    }
                }

                Row {
                    id: trailing
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8

                    // The confirm while renaming, else the actions while hovered or
                    // focused: never both at once, so one loader holds either.
                    Loader {
                        anchors.verticalCenter: parent.verticalCenter
                        active: row.isEditing || row.showActions
                        visible: active
                        sourceComponent: row.isEditing ? renameConfirm : hoverActions
                        Component {
                            id: renameConfirm
                            IconButton {
                                objectName: "renameConfirm"
                                enabled: row.editText.replace(/^[ \t]+|[ \t]+$/g, "").length > 0
                                opacity: enabled ? 1 : 0.4
                                symbol: "checkmark.circle.fill"
                                iconSize: 16
                                iconColor: DesignTokens.palettePurple
                                Accessible.name: "Save title"
                                onClicked: {
                                    row.viewModel.renameTask(row.key, row.editText)
                                    row.isEditing = false
                                }
                            }
                        }
                        Component {
                            id: hoverActions
                            RowLayout {
                                objectName: "taskHoverActions"
                                spacing: 6

                                AbstractButton {
                                    id: tomorrowButton
                                    objectName: "tomorrowButton"
                                    visible: !row.isCompleted
                                    focusPolicy: Qt.StrongFocus
                                    leftPadding: 7
                                    rightPadding: 7
                                    topPadding: 3
                                    bottomPadding: 3
                                    Accessible.name: "Tomorrow"
                                    ToolTip.visible: hovered
                                    ToolTip.delay: 500
                                    ToolTip.text: "Carry forward to tomorrow"
                                    hoverEnabled: true
                                    onClicked: row.viewModel.carryForward(row.key)
                                    contentItem: Row {
                                        spacing: 3
                                        Icon {
                                            anchors.verticalCenter: parent.verticalCenter
                                            symbol: "arrow.right.to.line"
                                            size: 10
                                            color: DesignTokens.paletteAmber
                                        }
                                        Text {
                                            textFormat: Text.PlainText
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: "Tomorrow"
                                            font: ThemeManager.font(10, Font.Medium)
                                            color: DesignTokens.paletteAmber
                                        }
                                    }
                                    background: Rectangle {
                                        radius: height / 2
                                        color: DesignTokens.withOpacity(DesignTokens.paletteAmber, 0.12)
                                    }
                                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                                }

                                AbstractButton {
                                    id: followUpButton
                                    objectName: "followUpButton"
                                    focusPolicy: Qt.StrongFocus
                                    leftPadding: 7
                                    rightPadding: 7
                                    topPadding: 3
                                    bottomPadding: 3
                                    hoverEnabled: true
                                    Accessible.name: "Follow-up"
                                    ToolTip.visible: hovered && !followUpPopover.visible
                                    ToolTip.delay: 500
                                    ToolTip.text: "Schedule a follow-up"
                                    onClicked: {
                                        row.showingFollowUpPopover = true
                                        followUpPopover.open()
                                    }
                                    contentItem: Row {
                                        spacing: 3
                                        readonly property color tint: row.isFollowUp ? DesignTokens.paletteAmber
                                                                                     : ThemeManager.textMuted
                                        Icon {
                                            anchors.verticalCenter: parent.verticalCenter
                                            symbol: "bell.badge"
                                            size: 10
                                            color: parent.tint
                                        }
                                        Text {
                                            textFormat: Text.PlainText
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: "Follow-up"
                                            font: ThemeManager.font(10, Font.Medium)
                                            color: parent.tint
                                        }
                                    }
                                    background: Rectangle {
                                        radius: height / 2
                                        color: ThemeManager.backgroundTertiary
                                    }
                                    HoverHandler { cursorShape: Qt.PointingHandCursor }

                                    Popup {
                                        id: followUpPopover
                                        objectName: "followUpPopover"
                                        y: followUpButton.height + 6
                                        x: followUpButton.width - width
                                        width: 300
                                        padding: 24
                                        focus: true
                                        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                                        onClosed: row.showingFollowUpPopover = false
                                        background: Rectangle {
                                            radius: 12
                                            color: ThemeManager.backgroundSecondary
                                            border.width: 1
                                            border.color: DesignTokens.glassBorder
                                        }
                                        // Built while open only: a month grid per row adds up.
                                        contentItem: Loader {
                                            active: followUpPopover.visible
                                            sourceComponent: ColumnLayout {
                                                spacing: 16
                                                Label {
                                                    text: "Schedule Follow-up"
                                                    font: ThemeManager.font(15, Font.Bold)
                                                    color: ThemeManager.textPrimary
                                                }
                                                GraphicalDatePicker {
                                                    objectName: "followUpPicker"
                                                    Layout.alignment: Qt.AlignHCenter
                                                    selectedDate: row.followUpDate
                                                    // No follow-up before tomorrow.
                                                    minimumDate: row.viewModel.followUpMinimum()
                                                    accentColor: DesignTokens.paletteAmber
                                                    onPicked: value => row.followUpDate = value
                                                }
                                                RowLayout {
                                                    Layout.fillWidth: true
                                                    TextButton {
                                                        objectName: "followUpCancel"
                                                        text: "Cancel"
                                                        font: ThemeManager.font(13, Font.Medium)
                                                        textColor: ThemeManager.textSecondary
                                                        onClicked: followUpPopover.close()
                                                    }
                                                    Item { Layout.fillWidth: true }
                                                    FilledButton {
                                                        objectName: "followUpConfirm"
                                                        text: "Confirm"
                                                        font: ThemeManager.font(13, Font.Medium)
                                                        verticalPadding: 4
                                                        fillColor: DesignTokens.paletteAmber
                                                        onClicked: {
                                                            row.viewModel.scheduleFollowUp(row.key, row.followUpDate)
                                                            followUpPopover.close()
                                                        }
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }

                                IconButton {
                                    objectName: "taskNoteButton"
                                    symbol: row.hasNotes ? "note.text" : "note.text.badge.plus"
                                    iconSize: 11
                                    iconColor: row.hasNotes ? DesignTokens.palettePurple : ThemeManager.textMuted
                                    Accessible.name: row.hasNotes ? "Edit note" : "Add note"
                                    ToolTip.visible: hovered
                                    ToolTip.delay: 500
                                    ToolTip.text: row.hasNotes ? "Edit note" : "Add note"
                                    onClicked: {
                                        row.notesText = row.hasNotes ? row.notes : ""
                                        row.showingNotes = !row.showingNotes
                                        if (row.showingNotes)
                                            noteLoader.item.field.forceActiveFocus()
                                    }
                                }
                                IconButton {
                                    objectName: "taskRenameButton"
                                    symbol: "pencil"
                                    iconSize: 11
                                    iconColor: ThemeManager.textMuted
                                    Accessible.name: "Rename"
                                    onClicked: {
                                        row.editText = row.title
                                        row.isEditing = true
                                        renameLoader.item.forceActiveFocus()
                                    }
                                }
                                IconButton {
                                    objectName: "taskDeleteButton"
                                    symbol: "trash"
                                    iconSize: 11
                                    iconColor: ThemeManager.textMuted
                                    Accessible.name: "Delete task"
                                    onClicked: row.viewModel.deleteTask(row.key)
                                }
                            }
                        }
                    }

                    IconButton {
                        objectName: "taskExpandButton"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.subtaskCount > 0
                        symbol: row.isExpanded ? "chevron.up" : "chevron.down"
                        iconSize: 10
                        iconColor: ThemeManager.textMuted
                        Accessible.name: row.isExpanded ? "Hide subtasks" : "Show subtasks"
                        onClicked: row.isExpanded = !row.isExpanded
                    }
                }
            }

            // ---- note ----------------------------------------------------------
            // The editor while open, else the note if there is one; the loaded
            // part carries the gap below it.
            Loader {
                id: noteLoader
                x: 8
                width: parent.width - 16
                active: row.showingNotes || row.hasNotes
                visible: active
                sourceComponent: row.showingNotes ? noteEditor : noteText
            }

            // ---- subtasks ------------------------------------------------------
            // Shown while expanded, and always while there is no subtask, so a
            // task whose last subtask went can take a new one.
            Column {
                id: subtaskSection
                objectName: "subtaskSection"
                width: parent.width
                visible: row.isExpanded || row.subtaskCount === 0
                spacing: 2

                Repeater {
                    model: row.subtasks
                    delegate: CalendarSubtaskRow {
                        required property int index
                        objectName: "subtaskRow_" + index
                        width: subtaskSection.width
                        viewModel: row.viewModel
                    }
                }

                Loader {
                    id: newSubtaskLoader
                    x: 28
                    width: parent.width - 36
                    active: row.showingAddSubtask
                    visible: active
                    sourceComponent: Item {
                        id: newSubtask
                        property alias field: subtaskField
                        readonly property bool blank: row.newSubtaskTitle.replace(/^[ \t]+|[ \t]+$/g, "").length === 0
                        function commit() {
                            if (blank)
                                return
                            row.viewModel.addSubtask(row.key, row.newSubtaskTitle)
                            row.newSubtaskTitle = ""
                            row.showingAddSubtask = false
                        }
                        function cancel() {
                            row.newSubtaskTitle = ""
                            row.showingAddSubtask = false
                        }
                        implicitHeight: newSubtaskLine.implicitHeight + 8
                        RowLayout {
                            id: newSubtaskLine
                            y: 4
                            width: parent.width
                            spacing: 8
                            Icon { symbol: "arrow.turn.down.right"; size: 10; color: ThemeManager.textMuted }
                            TextField {
                                id: subtaskField
                                objectName: "newSubtaskField"
                                Layout.fillWidth: true
                                padding: 0
                                background: null
                                placeholderText: "New subtask..."
                                placeholderTextColor: ThemeManager.textMuted
                                text: row.newSubtaskTitle
                                onTextEdited: row.newSubtaskTitle = text
                                onAccepted: newSubtask.commit()
                                Keys.onEscapePressed: newSubtask.cancel()
                                font: ThemeManager.font(12, Font.Normal)
                                color: ThemeManager.textPrimary
                                selectByMouse: true
                            }
                            IconButton {
                                objectName: "newSubtaskConfirm"
                                enabled: !newSubtask.blank
                                opacity: enabled ? 1 : 0.4
                                symbol: "checkmark.circle.fill"
                                iconSize: 16
                                iconColor: DesignTokens.palettePurple
                                Accessible.name: "Add subtask"
                                onClicked: newSubtask.commit()
                            }
                            IconButton {
                                objectName: "newSubtaskCancel"
                                symbol: "xmark.circle"
                                iconSize: 16
                                iconColor: ThemeManager.textMuted
                                Accessible.name: "Cancel"
                                onClicked: newSubtask.cancel()
                            }
                        }
                    }
                }
                LightButton {
                    id: addSubtaskButton
                    objectName: "addSubtaskButton"
                    x: 28
                    visible: !row.showingAddSubtask
                    // The arrow and the words, 4 apart and centred on one
                    // line, 4 above and below; placed by hand, not by a row.
                    implicitWidth: addSubtaskArrow.implicitWidth + 4 + addSubtaskText.implicitWidth
                    implicitHeight: Math.max(addSubtaskArrow.implicitHeight, addSubtaskText.implicitHeight) + 8
                    // The ring keeps the rounded corner the line would have if
                    // it were drawn.
                    corner: 6
                    opacity: row.isHovered || visualFocus ? 1 : 0.4
                    Accessible.role: Accessible.Button
                    Accessible.name: "Add subtask"
                    Accessible.onPressAction: addSubtaskButton.clicked()
                    onClicked: {
                        row.showingAddSubtask = true
                        newSubtaskLoader.item.field.forceActiveFocus()
                    }
                    Icon {
                        id: addSubtaskArrow
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "arrow.turn.down.right"
                        size: 10
                        color: ThemeManager.textMuted
                    }
                    Text {
                        id: addSubtaskText
                        x: addSubtaskArrow.width + 4
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: "Add subtask"
                        font: ThemeManager.font(11, Font.Medium)
                        color: ThemeManager.textMuted
                    }
                }
            }
        }
    }

    Component {
        id: noteEditor
        Item {
            property alias field: noteField
            implicitHeight: noteLine.implicitHeight + 8
            RowLayout {
                id: noteLine
                width: parent.width
                spacing: 8
                TextArea {
                    id: noteField
                    objectName: "taskNoteField"
                    Layout.fillWidth: true
                    Layout.maximumHeight: 4 * 17 + 4
                    padding: 0
                    background: null
                    placeholderText: "Add a note..."
                    placeholderTextColor: ThemeManager.textMuted
                    text: row.notesText
                    onTextChanged: if (activeFocus) row.notesText = text
                    wrapMode: TextEdit.Wrap
                    font: ThemeManager.font(12, Font.Normal)
                    color: ThemeManager.textPrimary
                    selectByMouse: true
                }
                IconButton {
                    objectName: "taskNoteSave"
                    Layout.alignment: Qt.AlignTop
                    symbol: "checkmark.circle.fill"
                    iconSize: 14
                    iconColor: DesignTokens.palettePurple
                    Accessible.name: "Save note"
                    onClicked: {
                        row.viewModel.updateTaskNotes(row.key, row.notesText)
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
                objectName: "taskNoteText"
                width: parent.width
                text: row.notes
                wrapMode: Text.Wrap
                font: ThemeManager.font(12, Font.Normal)
                color: ThemeManager.textMuted
            }
        }
    }
}
