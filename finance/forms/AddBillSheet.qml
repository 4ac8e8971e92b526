import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Adds a monthly bill. The page gives its cards ({id, name}, oldest first);
// a save hands name, amount, due day, category, notes, payment method and
// card to saved() and closes the sheet.
EntrySheetFrame {
    id: root

    property var creditCards: []
    readonly property BillForm form: billForm

    signal saved(var values)

    objectName: "addBillSheet"
    sheetWidth: 400
    spacing: 32
    // The popup's own surface shows through.
    backgroundColor: "transparent"

    BillForm {
        id: billForm
        creditCards: root.creditCards
        onSaved: values => root.saved(values)
        onFinished: root.dismissSheet()
    }
    initialFocus: nameField

    component Group: ColumnLayout {
        property alias caption: groupCaption.text
        Layout.fillWidth: true
        spacing: 4
        EntryCaption { id: groupCaption; plain: true }
    }

    Text {
        textFormat: Text.PlainText
        objectName: "sheetTitle"
        text: "Add Bill"
        font: ThemeManager.font(22, Font.DemiBold)
        color: ThemeManager.textPrimary
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 16

        Group {
            caption: "Bill Name"
            EntryTextField {
                id: nameField
                objectName: "nameField"
                placeholderText: "Electricity, Rent\u2026"
                text: billForm.name
                onTextEdited: billForm.name = text
            }
        }
        Group {
            caption: "Amount"
            EntryTextField {
                objectName: "amountField"
                placeholderText: "0"
                text: billForm.amountText
                onTextEdited: billForm.amountText = text
            }
        }
        Group {
            caption: "Due Day of Month"
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: dueRow.implicitHeight + 16
                radius: 8
                color: ThemeManager.backgroundTertiary
                RowLayout {
                    id: dueRow
                    anchors.fill: parent
                    anchors.margins: 8
                    Text {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: billForm.dueDayText
                        font: ThemeManager.font(14)
                        color: ThemeManager.textPrimary
                    }
                    SpinBox {
                        objectName: "dueDaySpin"
                        from: 1
                        to: 31
                        value: billForm.dueDay
                        Accessible.name: "Due Day of Month"
                        onValueModified: billForm.dueDay = value
                    }
                }
            }
        }
        Group {
            caption: "Category"
            ChoicePicker {
                objectName: "categoryPicker"
                title: "Category"
                items: billForm.categories.map(c => ({ value: c, label: c }))
                currentValue: billForm.category
                onActivated: value => billForm.category = value
            }
        }
        Group {
            caption: "Payment Method"
            SegmentedPicker {
                objectName: "paymentPicker"
                Layout.fillWidth: true
                title: "Payment Method"
                items: billForm.paymentMethodItems
                currentValue: billForm.paymentMethod
                onActivated: value => billForm.paymentMethod = value
            }
        }
        Group {
            caption: "Credit Card"
            visible: billForm.showsCardPicker
            ChoicePicker {
                objectName: "cardPicker"
                title: "Credit Card"
                items: billForm.cardItems
                currentValue: billForm.selectedCardId
                onActivated: value => billForm.selectedCardId = value
            }
        }
        Group {
            caption: "Notes (optional)"
            EntryTextField {
                objectName: "notesField"
                placeholderText: "Any notes\u2026"
                text: billForm.notes
                onTextEdited: billForm.notes = text
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        TextButton {
            objectName: "cancelButton"
            text: "Cancel"
            font: ThemeManager.font(14)
            textColor: ThemeManager.textSecondary
            onClicked: root.dismissSheet()
        }
        Item { Layout.fillWidth: true }
        FilledButton {
            objectName: "primaryButton"
            text: "Add Bill"
            enabled: !billForm.saveDisabled
            opacity: enabled ? 1 : 0.5
            horizontalPadding: 24
            radius: height / 2
            font: ThemeManager.font(14, Font.Medium)
            fillColor: DesignTokens.palettePurple
            onClicked: billForm.save()
        }
    }
}
