import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Adds a recurring subscription. The page gives its cards ({id, name}); a
// save hands name, price, billing cycle, renewal date, payment method and
// card to saved() and closes the sheet.
EntrySheetFrame {
    id: root

    property var creditCards: []
    readonly property SubscriptionForm form: subscriptionForm

    signal saved(var values)

    objectName: "addSubscriptionSheet"
    sheetWidth: 420
    spacing: 32

    SubscriptionForm {
        id: subscriptionForm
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
        text: "Add Subscription"
        font: ThemeManager.font(22, Font.DemiBold)
        color: ThemeManager.textPrimary
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 16

        Group {
            caption: "Name"
            EntryTextField {
                id: nameField
                objectName: "nameField"
                placeholderText: "Netflix, Spotify\u2026"
                text: subscriptionForm.name
                onTextEdited: subscriptionForm.name = text
            }
        }
        Group {
            caption: "Amount"
            EntryTextField {
                objectName: "priceField"
                placeholderText: "0"
                text: subscriptionForm.priceText
                onTextEdited: subscriptionForm.priceText = text
            }
        }
        Group {
            caption: "Billing Cycle"
            SegmentedPicker {
                objectName: "cyclePicker"
                Layout.fillWidth: true
                items: subscriptionForm.cycleItems
                currentValue: subscriptionForm.billingCycle
                onActivated: value => subscriptionForm.billingCycle = value
            }
        }
        Group {
            caption: "Next Renewal"
            CompactDatePicker {
                objectName: "renewalPicker"
                date: subscriptionForm.renewalDate
                fieldColor: ThemeManager.backgroundTertiary
                onDateEdited: value => subscriptionForm.setRenewalDay(value.getFullYear(), value.getMonth() + 1, value.getDate())
            }
        }
        Group {
            caption: "Payment Method"
            SegmentedPicker {
                objectName: "paymentPicker"
                Layout.fillWidth: true
                items: subscriptionForm.paymentMethodItems
                currentValue: subscriptionForm.paymentMethod
                onActivated: value => subscriptionForm.paymentMethod = value
            }
        }
        Group {
            caption: "Card"
            visible: subscriptionForm.showsCardPicker
            ChoicePicker {
                objectName: "cardPicker"
                items: subscriptionForm.cardItems
                currentValue: subscriptionForm.selectedCardId
                onActivated: value => subscriptionForm.selectedCardId = value
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        TextButton {
            objectName: "cancelButton"
            text: "Cancel"
            font: ThemeManager.font(14, Font.Medium)
            textColor: ThemeManager.textMuted
            onClicked: root.dismissSheet()
        }
        Item { Layout.fillWidth: true }
        FilledButton {
            objectName: "primaryButton"
            text: "Add Subscription"
            enabled: !subscriptionForm.saveDisabled
            opacity: enabled ? 1 : 0.5
            font: ThemeManager.font(14, Font.Medium)
            fillColor: ThemeManager.accentColor
            onClicked: subscriptionForm.save()
        }
    }
}
