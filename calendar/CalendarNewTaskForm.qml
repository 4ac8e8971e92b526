import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The new-task form of the selected day: a title, a category (or a new one),
// and an optional repeat rule with its last day. Its values live in the page,
// so closing it with the panel's + keeps them.
ColumnLayout {
    id: root

    required property Item page
    readonly property CalendarViewModel viewModel: page.viewModel

    spacing: 4

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: titleField.implicitHeight + 16
            radius: 8
            color: ThemeManager.backgroundTertiary
            TextField {
                id: titleField
                objectName: "newTaskField"
                anchors.fill: parent
                anchors.margins: 8
                padding: 0
                background: null
                placeholderText: "New task..."
                placeholderTextColor: ThemeManager.textMuted
                text: root.page.newTaskTitle
                onTextEdited: root.page.newTaskTitle = text
                font: ThemeManager.font(13, Font.Medium)
                color: ThemeManager.textPrimary
                selectByMouse: true
            }
        }
        IconButton {
            objectName: "addTaskConfirm"
            symbol: "checkmark.circle.fill"
            iconSize: 20
            iconColor: DesignTokens.palettePurple
            enabled: root.page.newTaskTitle.length > 0
            opacity: enabled ? 1 : 0.4
            Accessible.name: "Add"
            onClicked: root.page.addTask()
        }
        IconButton {
            objectName: "addTaskCancel"
            symbol: "xmark.circle"
            iconSize: 20
            iconColor: ThemeManager.textMuted
            Accessible.name: "Cancel"
            onClicked: root.page.cancelNewTask()
        }
    }

    Flickable {
        objectName: "formCategoryChips"
        Layout.fillWidth: true
        Layout.preferredHeight: categoryRow.implicitHeight + 4
        contentWidth: categoryRow.implicitWidth + 4
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        Row {
            id: categoryRow
            x: 2
            y: 2
            spacing: 4
            Repeater {
                model: root.viewModel.categories
                delegate: CalendarChip {
                    required property var modelData
                    objectName: "formChip_" + modelData.label
                    text: modelData.label
                    tint: modelData.color
                    selected: root.page.selectedCategory === modelData.id
                    onClicked: root.page.selectedCategory = selected ? "" : modelData.id
                }
            }
            AbstractButton {
                id: newChip
                objectName: "newCategoryChip"
                focusPolicy: Qt.StrongFocus
                leftPadding: 10
                rightPadding: 10
                topPadding: 4
                bottomPadding: 4
                Accessible.name: "New category"
                onClicked: root.page.showingNewCategoryPopover = true
                contentItem: Row {
                    spacing: 4
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "plus"
                        size: 10
                        color: ThemeManager.textMuted
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: "New"
                        font: ThemeManager.font(11, Font.Medium)
                        color: ThemeManager.textMuted
                    }
                }
                background: Rectangle {
                    radius: height / 2
                    color: ThemeManager.backgroundTertiary
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }

    // Hangs below the New chip; a click elsewhere closes it and keeps what
    // was typed.
    Popup {
        id: categoryPopover
        objectName: "newCategoryPopup"
        parent: newChip
        y: newChip.height + 6
        x: 0
        padding: 0
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: root.page.showingNewCategoryPopover = false
        background: Rectangle {
            radius: 12
            color: ThemeManager.backgroundSecondary
            border.width: 1
            border.color: DesignTokens.glassBorder
        }
        contentItem: NewCategoryPopover {
            name: root.page.newCategoryName
            colorHex: root.page.newCategoryColorHex
            presetColors: root.viewModel.presetColors
            onNameEdited: value => root.page.newCategoryName = value
            onColorPicked: value => root.page.newCategoryColorHex = value
            onCreate: (name, hex) => root.page.createCategoryAndSelect(name, hex)
            onCancel: root.page.resetNewCategory()
        }
    }

    Connections {
        target: root.page
        function onShowingNewCategoryPopoverChanged() {
            if (root.page.showingNewCategoryPopover)
                categoryPopover.open()
            else
                categoryPopover.close()
        }
    }
    Component.onCompleted: if (page.showingNewCategoryPopover) categoryPopover.open()

    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        Icon {
            symbol: "repeat"
            size: 10
            color: root.page.selectedRepeatFreq.length > 0 ? DesignTokens.palettePurple : ThemeManager.textMuted
        }
        Repeater {
            model: root.viewModel.repeatFrequencies
            delegate: CalendarChip {
                required property string modelData
                objectName: "repeatChip_" + modelData
                text: modelData
                neutral: true
                selected: root.page.selectedRepeatFreq === modelData
                onClicked: root.page.toggleRepeatFrequency(modelData)
            }
        }
        CompactDatePicker {
            objectName: "repeatUntilPicker"
            visible: root.page.showRepeatUntil
            date: root.viewModel.repeatUntilDate
            // No end before today, nor before the task's own day.
            minimumDate: root.viewModel.repeatUntilMinimum
            font: ThemeManager.font(11, Font.Medium)
            Accessible.name: "Repeat until"
            onDateEdited: value => root.viewModel.repeatUntilDate = value
        }
        Item { Layout.fillWidth: true }
    }
}
