import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Adds an income or edits one (FormChoices::income); a save hands title,
// amount, date, payment method and notes to saved() and closes the sheet.
EntrySheetFrame {
    id: root

    property var editing: ({})
    readonly property IncomeForm form: incomeForm

    signal saved(var values)

    objectName: "addIncomeSheet"
    sheetWidth: 400
    spacing: 32

    IncomeForm {
        id: incomeForm
        editing: root.editing
        onSaved: values => root.saved(values)
        onFinished: root.dismissSheet()
    }
    Component.onCompleted: incomeForm.prefill()
    initialFocus: titleField

    EntrySheetHeader {
        title: incomeForm.headerTitle
        subtitle: incomeForm.headerSubtitle
        onCloseClicked: root.dismissSheet()
    }

    EntryCaption { text: "Title" }
    EntryTextField {
        id: titleField
        objectName: "titleField"
        placeholderText: "e.g. Salary"
        text: incomeForm.title
        onTextEdited: incomeForm.title = text
    }

    EntryCaption { text: incomeForm.amountCaption }
    EntryTextField {
        objectName: "amountField"
        placeholderText: "0"
        text: incomeForm.amountText
        onTextEdited: incomeForm.amountText = text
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
            date: incomeForm.date
            accentColor: DesignTokens.paletteEmerald
            onDateEdited: value => incomeForm.setDay(value.getFullYear(), value.getMonth() + 1, value.getDate())
        }
    }

    EntryCaption { text: "Payment Method" }
    SegmentedPicker {
        objectName: "paymentPicker"
        Layout.fillWidth: true
        title: "Payment Method"
        items: incomeForm.paymentMethodItems
        currentValue: incomeForm.paymentMethod
        onActivated: value => incomeForm.paymentMethod = value
    }

    EntryCaption { text: "Notes (optional)" }
    EntryTextField {
        objectName: "notesField"
        placeholderText: "Optional notes"
        text: incomeForm.notes
        onTextEdited: incomeForm.notes = text
    }

    EntryFooter {
        primaryText: incomeForm.primaryLabel
        accent: DesignTokens.paletteEmerald
        primaryEnabled: !incomeForm.saveDisabled
        onCancelClicked: root.dismissSheet()
        onPrimaryClicked: incomeForm.save()
    }
}
