import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Adds an expense or edits one. The page gives what may be chosen (cards,
// accounts, goals that need money, as FormChoices gives them), the type of a
// new expense, the expense to edit and whether the type may be changed; a
// save hands the ten values to saved() and closes the sheet.
EntrySheetFrame {
    id: root

    property var creditCards: []
    property var bankAccounts: []
    property var moneyGoals: []
    property string presetExpenseType: "dynamic"
    property var editing: ({})
    property bool hideTypePicker: false
    readonly property ExpenseForm form: expenseForm

    signal saved(var values)

    objectName: "addExpenseSheet"
    sheetWidth: 420

    ExpenseForm {
        id: expenseForm
        creditCards: root.creditCards
        bankAccounts: root.bankAccounts
        moneyGoals: root.moneyGoals
        presetExpenseType: root.presetExpenseType
        editing: root.editing
        hideTypePicker: root.hideTypePicker
        onSaved: values => root.saved(values)
        onFinished: root.dismissSheet()
    }
    Component.onCompleted: expenseForm.prefill()
    initialFocus: expenseForm.goalState === "custom" ? titleField : amountField

    component Chip: AbstractButton {
        id: chip
        property bool selected: false
        leftPadding: 10
        rightPadding: 10
        topPadding: 5
        bottomPadding: 5
        contentItem: Text {
            textFormat: Text.PlainText
            text: chip.text
            font: ThemeManager.font(12)
            color: chip.selected ? "white" : ThemeManager.textSecondary
        }
        background: Rectangle {
            radius: 20
            color: chip.selected ? DesignTokens.paletteCrimson
                                 : (chip.hovered ? Qt.lighter(ThemeManager.backgroundTertiary, 1.15) : ThemeManager.backgroundTertiary)
            Behavior on color { ColorAnimation { duration: 150 } }
        }
    }

    EntrySheetHeader {
        title: expenseForm.headerTitle
        subtitle: expenseForm.headerSubtitle
        onCloseClicked: root.dismissSheet()
    }

    EntryCaption { text: "Title" }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        ChoicePicker {
            objectName: "goalPicker"
            visible: root.moneyGoals.length > 0
            title: "Select goal or custom"
            items: expenseForm.goalItems
            currentValue: expenseForm.selectedGoalId
            onActivated: value => expenseForm.selectedGoalId = value
        }
        // Custom: the title field comes down from the block's top edge as
        // it fades in and goes back up as it fades out.
        TopEdgeReveal {
            objectName: "titleReveal"
            Layout.fillWidth: true
            shown: expenseForm.goalState === "custom"
            spring: "springSnappy"
            EntryTextField {
                id: titleField
                objectName: "titleField"
                width: parent.width
                placeholderText: "e.g. Rent"
                text: expenseForm.title
                onTextEdited: expenseForm.title = text
            }
        }
        // Linked: the goal's row fades in and out; the room it takes grows
        // and shrinks on the same spring.
        Rectangle {
            id: goalRow
            objectName: "goalRow"
            readonly property color goalColor: ThemeManager.colorFromHex(expenseForm.linkedGoalColorHex)
            readonly property bool shown: expenseForm.goalState === "linked"
            property real amount: shown ? 1 : 0
            Behavior on amount { SpringNumberAnimation { spring: "springSnappy" } }
            visible: shown || amount > 0.001
            opacity: Math.min(1, Math.max(0, amount))
            Layout.fillWidth: true
            Layout.preferredHeight: (goalRowContent.implicitHeight + 16) * Math.max(0, Math.min(1, amount))
            implicitHeight: goalRowContent.implicitHeight + 16
            clip: amount < 1
            radius: 8
            color: DesignTokens.withOpacity(goalColor, 0.08)
            border.width: 1
            border.color: DesignTokens.withOpacity(goalColor, 0.2)
            RowLayout {
                id: goalRowContent
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 8
                Icon { name: "target"; size: 12; color: goalRow.goalColor }
                Text {
                    textFormat: Text.PlainText
                    objectName: "goalRowTitle"
                    Layout.fillWidth: true
                    text: expenseForm.linkedGoalTitle
                    font: ThemeManager.font(13, Font.Medium)
                    color: ThemeManager.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "goalRowFigures"
                    visible: text.length > 0
                    text: expenseForm.linkedGoalFigures
                    font: ThemeManager.font(11)
                    color: ThemeManager.textMuted
                }
            }
        }
    }

    EntryCaption { text: expenseForm.amountCaption }
    EntryTextField {
        id: amountField
        objectName: "amountField"
        placeholderText: "0"
        text: expenseForm.amountText
        onTextEdited: expenseForm.amountText = text
    }

    EntryCaption { text: "Date" }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: datePicker.implicitHeight + 16
        radius: 8
        color: ThemeManager.backgroundTertiary
        CompactDatePicker {
            id: datePicker
            objectName: "datePicker"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            date: expenseForm.date
            accentColor: DesignTokens.paletteCrimson
            onDateEdited: value => expenseForm.setDay(value.getFullYear(), value.getMonth() + 1, value.getDate())
        }
    }

    EntryCaption { text: "Expense Type"; visible: !root.hideTypePicker }
    SegmentedPicker {
        objectName: "typePicker"
        visible: !root.hideTypePicker
        Layout.fillWidth: true
        title: "Expense Type"
        items: expenseForm.expenseTypeItems
        currentValue: expenseForm.expenseType
        onActivated: value => expenseForm.expenseType = value
    }

    EntryCaption { text: "Payment Method" }
    SegmentedPicker {
        objectName: "paymentPicker"
        Layout.fillWidth: true
        title: "Payment Method"
        items: expenseForm.paymentMethodItems
        currentValue: expenseForm.paymentMethod
        onActivated: value => expenseForm.paymentMethod = value
    }

    EntryCaption { text: "Select Card"; visible: expenseForm.showsCardPicker }
    ChoicePicker {
        objectName: "cardPicker"
        visible: expenseForm.showsCardPicker
        title: "Card"
        items: expenseForm.cardItems
        currentValue: expenseForm.selectedCardId
        onActivated: value => expenseForm.selectedCardId = value
    }

    EntryCaption { text: "Bank Account"; visible: expenseForm.showsBankAccountPicker }
    ChoicePicker {
        objectName: "bankAccountPicker"
        visible: expenseForm.showsBankAccountPicker
        title: "Bank Account"
        items: expenseForm.bankAccountItems
        currentValue: expenseForm.selectedBankAccountId
        onActivated: value => expenseForm.selectedBankAccountId = value
    }

    EntryCaption { text: "Category (optional)" }
    FlowLayout {
        objectName: "categoryChips"
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            model: expenseForm.categories
            Chip {
                required property string modelData
                objectName: "categoryChip_" + modelData
                text: modelData
                selected: expenseForm.category === modelData
                onClicked: expenseForm.toggleCategoryChip(modelData, selected)
            }
        }
        Rectangle {
            objectName: "newCategoryEditor"
            visible: expenseForm.showNewCategoryField
            implicitWidth: editorRow.implicitWidth + 20
            implicitHeight: editorRow.implicitHeight + 10
            radius: 20
            color: "transparent"
            border.width: 1
            border.color: DesignTokens.glassFill
            RowLayout {
                id: editorRow
                anchors.centerIn: parent
                spacing: 4
                TextField {
                    id: newCategoryField
                    objectName: "newCategoryField"
                    Layout.preferredWidth: 100
                    padding: 0
                    leftPadding: 0
                    rightPadding: 0
                    placeholderText: "New category"
                    font: ThemeManager.font(12)
                    text: expenseForm.newCategoryText
                    onTextEdited: expenseForm.newCategoryText = text
                    onAccepted: expenseForm.commitNewCategory()
                    background: null
                }
                IconButton {
                    objectName: "newCategoryCommit"
                    symbol: "checkmark"
                    iconSize: 10
                    iconColor: DesignTokens.paletteEmerald
                    Accessible.name: "Add category"
                    onClicked: expenseForm.commitNewCategory()
                }
            }
        }
        AbstractButton {
            id: newChip
            objectName: "newCategoryChip"
            visible: !expenseForm.showNewCategoryField
            leftPadding: 10
            rightPadding: 10
            topPadding: 5
            bottomPadding: 5
            onClicked: {
                expenseForm.showNewCategoryField = true
                newCategoryField.forceActiveFocus()
            }
            contentItem: RowLayout {
                spacing: 4
                Icon { name: "plus"; size: 10; color: ThemeManager.textMuted }
                Text { textFormat: Text.PlainText; text: "New"; font: ThemeManager.font(12); color: ThemeManager.textMuted }
            }
            background: Rectangle {
                radius: 20
                color: newChip.hovered ? DesignTokens.glassFillSubtle : "transparent"
                border.width: 1
                border.color: DesignTokens.glassFill
            }
        }
    }

    EntryCaption { text: "Notes (optional)" }
    EntryTextField {
        objectName: "notesField"
        placeholderText: "Optional notes"
        text: expenseForm.notes
        onTextEdited: expenseForm.notes = text
    }

    EntryFooter {
        primaryText: expenseForm.primaryLabel
        accent: DesignTokens.paletteCrimson
        primaryEnabled: !expenseForm.saveDisabled
        onCancelClicked: root.dismissSheet()
        onPrimaryClicked: expenseForm.save()
    }
}
