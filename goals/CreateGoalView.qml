import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The sheet that creates a goal or edits one. The presenter gives its size
// and hosts it (SheetPopup); the form scrolls between the fixed header and
// the button row. It reports closed() after Cancel, the close button and
// every save.
Rectangle {
    id: root

    property GoalsViewModel viewModel
    // Store object identifier of the goal to edit; empty for a new goal.
    property string goalId
    readonly property GoalEditorModel editor: editorModel

    signal closed()

    color: ThemeManager.backgroundSecondary
    radius: DesignTokens.sheetRadius
    implicitWidth: 520
    implicitHeight: 620

    GoalEditorModel {
        id: editorModel
        objectName: "goalEditor"
        viewModel: root.viewModel
        goalId: root.goalId
        onFinished: root.closed()
    }
    // Runs each time the sheet is shown; presenters may hand the goal in
    // after building the sheet, so a late goal loads too.
    Component.onCompleted: editorModel.loadGoalForEditing()
    onGoalIdChanged: editorModel.loadGoalForEditing()
    onViewModelChanged: editorModel.loadGoalForEditing()

    component Caption: Text {
        textFormat: Text.PlainText
        font.family: ThemeManager.fontFamily
        font.pixelSize: 11
        font.weight: Font.Medium
        font.letterSpacing: 0.8
        color: ThemeManager.textSecondary
    }

    component Chip: AbstractButton {
        id: chip
        property bool selected: false
        property color gradientFrom: DesignTokens.paletteIndigo
        property color gradientTo: DesignTokens.paletteViolet
        property string symbol
        leftPadding: 16; rightPadding: 16; topPadding: 8; bottomPadding: 8
        hoverEnabled: true
        contentItem: RowLayout {
            spacing: 4
            Icon {
                visible: chip.symbol.length > 0
                name: chip.symbol
                size: 10
                color: chip.selected ? "white" : ThemeManager.textSecondary
            }
            Text {
                textFormat: Text.PlainText
                text: chip.text
                font: ThemeManager.font(12, Font.Medium)
                color: chip.selected ? "white" : ThemeManager.textSecondary
            }
        }
        background: Rectangle {
            radius: height / 2
            color: chip.hovered ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(1, 1, 1, 0.04)
            border.width: chip.selected ? 0 : 1
            border.color: Qt.rgba(1, 1, 1, 0.07)
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                opacity: chip.selected ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: chip.gradientFrom }
                    GradientStop { position: 1; color: chip.gradientTo }
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 32
            Text {
                textFormat: Text.PlainText
                objectName: "editorHeader"
                text: editorModel.headerTitle
                font: ThemeManager.font(22, Font.Bold)
                color: ThemeManager.textPrimary
            }
            Item { Layout.fillWidth: true }
            GoalIconButton {
                objectName: "editorCloseButton"
                symbol: "xmark.circle.fill"
                size: 20
                color: ThemeManager.textMuted
                onClicked: root.closed()
            }
        }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Qt.rgba(1, 1, 1, 0.07) }

        Flickable {
            id: form
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: sections.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: sections
                x: 32
                y: 32
                width: form.width - 64
                spacing: 32

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Caption { text: "Goal Title" }
                    TextField {
                        id: titleField
                        objectName: "titleField"
                        Layout.fillWidth: true
                        placeholderText: "e.g. Run a half marathon"
                        placeholderTextColor: ThemeManager.textMuted
                        text: editorModel.title
                        onTextEdited: editorModel.title = text
                        font: ThemeManager.font(18, Font.DemiBold)
                        color: ThemeManager.textPrimary
                        selectByMouse: true
                        padding: 16
                        background: Rectangle { radius: 12; color: ThemeManager.backgroundTertiary }
                        Component.onCompleted: forceActiveFocus()
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Caption { text: "Category" }
                    HorizontalScrollRow {
                        Layout.fillWidth: true
                        Layout.preferredHeight: chipRow.implicitHeight + 2
                        objectName: "categoryChipRow"
                        fadeColor: root.color
                        RowLayout {
                            id: chipRow
                            spacing: 8
                            Repeater {
                                model: editorModel.suggestions
                                Chip {
                                    required property string modelData
                                    objectName: "suggestion_" + modelData
                                    text: modelData
                                    selected: !editorModel.isCustomCategory && editorModel.category === modelData
                                    onClicked: editorModel.chooseSuggestion(modelData)
                                }
                            }
                            Chip {
                                objectName: "customChip"
                                text: "Custom"
                                symbol: "plus"
                                selected: editorModel.isCustomCategory
                                gradientFrom: DesignTokens.paletteCyan
                                gradientTo: DesignTokens.paletteBlue
                                onClicked: editorModel.chooseCustom()
                            }
                        }
                    }
                    TopEdgeReveal {
                        objectName: "customCategoryReveal"
                        Layout.fillWidth: true
                        shown: editorModel.isCustomCategory
                        Item {
                            width: parent.width
                            implicitHeight: customRow.implicitHeight + 32
                            // A faint cyan glow around the row.
                            SoftGlow {
                                anchors.fill: parent
                                glowRadius: 6
                                spread: 0
                                cornerRadius: 12 + glowRadius
                                color: DesignTokens.withOpacity(DesignTokens.paletteCyan, 0.1)
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 12
                                color: DesignTokens.materialUltraThin
                            }
                            GradientRoundedRect {
                                anchors.fill: parent
                                radius: 12
                                borderWidth: 1
                                horizontal: true
                                borderColors: [DesignTokens.withOpacity(DesignTokens.paletteCyan, 0.5),
                                               DesignTokens.withOpacity(DesignTokens.paletteBlue, 0.3)]
                            }
                            RowLayout {
                                id: customRow
                                anchors.fill: parent
                                anchors.margins: 16
                                spacing: 8
                                Icon { name: "tag.fill"; size: 12; color: DesignTokens.paletteCyan }
                                TextField {
                                    objectName: "customCategoryField"
                                    Layout.fillWidth: true
                                    placeholderText: "Enter category name..."
                                    placeholderTextColor: ThemeManager.textMuted
                                    text: editorModel.customCategory
                                    onTextEdited: editorModel.customCategory = text
                                    font: ThemeManager.font(14, Font.Medium)
                                    color: ThemeManager.textPrimary
                                    padding: 0
                                    background: null
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    spacing: 8
                    Caption { text: "Color" }
                    RowLayout {
                        spacing: 8
                        Repeater {
                            model: editorModel.colorPalette
                            AbstractButton {
                                required property string modelData
                                objectName: "swatch_" + modelData
                                implicitWidth: 32
                                implicitHeight: 32
                                onClicked: editorModel.selectedColorHex = modelData
                                background: Rectangle { radius: 16; color: modelData }
                                contentItem: Icon {
                                    visible: editorModel.selectedColorHex === modelData
                                    name: "checkmark"
                                    size: 12
                                    color: "white"
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    spacing: 8
                    Caption { text: "Priority" }
                    RowLayout {
                        spacing: 8
                        Repeater {
                            model: [
                                { raw: 1, symbol: "arrow.down", label: "Low", tone: DesignTokens.paletteEmerald },
                                { raw: 2, symbol: "minus", label: "Medium", tone: DesignTokens.paletteAmber },
                                { raw: 3, symbol: "arrow.up", label: "High", tone: DesignTokens.paletteRose }
                            ]
                            AbstractButton {
                                id: priorityButton
                                required property var modelData
                                readonly property bool selected: editorModel.priority === modelData.raw
                                objectName: "priority_" + modelData.label
                                leftPadding: 16; rightPadding: 16; topPadding: 8; bottomPadding: 8
                                onClicked: editorModel.priority = modelData.raw
                                contentItem: RowLayout {
                                    spacing: 4
                                    Icon {
                                        name: priorityButton.modelData.symbol
                                        size: 11
                                        color: priorityButton.selected ? priorityButton.modelData.tone : ThemeManager.textSecondary
                                    }
                                    Text {
                                        textFormat: Text.PlainText
                                        text: priorityButton.modelData.label
                                        font: ThemeManager.font(12, Font.Medium)
                                        color: priorityButton.selected ? priorityButton.modelData.tone : ThemeManager.textSecondary
                                    }
                                }
                                background: Rectangle {
                                    radius: 8
                                    color: priorityButton.selected ? DesignTokens.withOpacity(priorityButton.modelData.tone, 0.15)
                                                                   : ThemeManager.backgroundTertiary
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    spacing: 8
                    Caption { text: "Deadline" }
                    Switch {
                        id: deadlineSwitch
                        objectName: "deadlineSwitch"
                        text: "Set a deadline"
                        checked: editorModel.hasDeadline
                        onToggled: editorModel.hasDeadline = checked
                        font: ThemeManager.font(13, Font.Medium)
                        ControlStyle.tint: DesignTokens.palettePurple
                    }
                    CompactDatePicker {
                        objectName: "deadlinePicker"
                        visible: editorModel.hasDeadline
                        date: editorModel.deadline
                        textColor: ThemeManager.textPrimary
                        accentColor: DesignTokens.palettePurple
                        popupColor: ThemeManager.backgroundElevated
                        onDateEdited: value => editorModel.setDeadlineDate(value.getFullYear(), value.getMonth() + 1, value.getDate())
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Caption { text: "Financial Goal" }
                    Switch {
                        id: moneySwitch
                        objectName: "moneySwitch"
                        checked: editorModel.needsMoney
                        onToggled: editorModel.needsMoney = checked
                        text: "This goal requires money"
                        font: ThemeManager.font(13, Font.Medium)
                        icon.name: "dollarsign.circle.fill"
                        icon.color: DesignTokens.paletteEmerald
                        ControlStyle.tint: DesignTokens.paletteEmerald
                    }
                    TopEdgeReveal {
                        objectName: "amountReveal"
                        Layout.fillWidth: true
                        shown: editorModel.needsMoney
                        Rectangle {
                            width: parent.width
                            implicitHeight: amountRow.implicitHeight + 32
                            radius: 12
                            color: DesignTokens.materialUltraThin
                            border.width: 1
                            border.color: DesignTokens.withOpacity(DesignTokens.paletteEmerald, 0.4)
                            RowLayout {
                                id: amountRow
                                anchors.fill: parent
                                anchors.margins: 16
                                spacing: 8
                                Icon { name: "target"; size: 12; color: DesignTokens.paletteEmerald }
                                TextField {
                                    objectName: "amountField"
                                    Layout.fillWidth: true
                                    placeholderText: "Total amount needed (e.g. 100000)"
                                    placeholderTextColor: ThemeManager.textMuted
                                    text: editorModel.targetAmountText
                                    onTextEdited: editorModel.targetAmountText = text
                                    font: ThemeManager.font(14, Font.Normal)
                                    color: ThemeManager.textPrimary
                                    padding: 0
                                    background: null
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Caption { text: "Notes (optional)" }
                    NotesBox {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 80
                        objectName: "notesBox"
                        text: editorModel.notes
                        font: ThemeManager.font(13, Font.Normal)
                        onTextChanged: if (text !== editorModel.notes) editorModel.notes = text
                        Component.onCompleted: field.objectName = "notesField"
                    }
                }
            }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Qt.rgba(1, 1, 1, 0.07) }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 32
            spacing: 16
            AbstractButton {
                objectName: "cancelButton"
                text: "Cancel"
                leftPadding: 32; rightPadding: 32; topPadding: 8; bottomPadding: 8
                onClicked: root.closed()
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: "Cancel"
                    font: ThemeManager.font(14, Font.Medium)
                    color: ThemeManager.textSecondary
                }
                background: Rectangle { radius: 12; color: ThemeManager.backgroundTertiary }
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                id: saveButton
                objectName: "saveButton"
                text: editorModel.saveTitle
                enabled: editorModel.canSave
                leftPadding: 32; rightPadding: 32; topPadding: 8; bottomPadding: 8
                onClicked: editorModel.saveGoal()
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: saveButton.text
                    font: ThemeManager.font(14, Font.Medium)
                    color: "white"
                }
                background: Rectangle {
                    radius: 12
                    color: ThemeManager.backgroundTertiary
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        opacity: editorModel.titleIsEmpty ? 0 : 1
                        Behavior on opacity { NumberAnimation { duration: Motion.easeQuickDuration; easing: Motion.easeInOut } }
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: DesignTokens.palettePurple }
                            GradientStop { position: 1; color: DesignTokens.withOpacity(DesignTokens.paletteCyan, 0.8) }
                        }
                    }
                }
            }
        }
    }
}
