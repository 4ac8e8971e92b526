import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Adds a credit card: its name and the days its statement closes and its
// payment falls due. The close button is the only way out without saving.
EntrySheetFrame {
    id: root

    property string cardName
    property int statementCloseDay: 25
    property int paymentDueDay: 15
    readonly property CreditCardForm form: cardForm

    signal saved(var values)

    objectName: "addCreditCardSheet"
    sheetWidth: 380
    spacing: 32

    CreditCardForm {
        id: cardForm
        onSaved: values => root.saved(values)
        onFinished: root.dismissSheet()
    }
    Component.onCompleted: {
        cardForm.cardName = root.cardName
        cardForm.statementCloseDay = root.statementCloseDay
        cardForm.paymentDueDay = root.paymentDueDay
    }
    initialFocus: nameField

    component DayStepper: Rectangle {
        id: stepper
        property string caption
        property string label
        property int value
        signal moved(int value)
        Layout.fillWidth: true
        implicitHeight: stepperRow.implicitHeight + 16
        radius: 8
        color: ThemeManager.backgroundTertiary
        RowLayout {
            id: stepperRow
            anchors.fill: parent
            anchors.margins: 8
            // A long day text ("Day 15 of the following month") runs onto a
            // second line beside the stepper rather than losing its end.
            Text {
                textFormat: Text.PlainText
                objectName: stepper.objectName + "Label"
                Layout.fillWidth: true
                text: stepper.label
                font: ThemeManager.font(14)
                color: ThemeManager.textPrimary
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            SpinBox {
                objectName: stepper.objectName + "Spin"
                from: 1
                to: 28
                value: stepper.value
                editable: false
                Accessible.name: stepper.caption
                onValueModified: stepper.moved(value)
            }
        }
    }

    EntrySheetHeader {
        title: "Add Credit Card"
        subtitle: "We'll track when your bills are due"
        onCloseClicked: root.dismissSheet()
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        EntryCaption { text: "Card Name" }
        EntryTextField {
            id: nameField
            objectName: "nameField"
            placeholderText: "e.g. Mashreq Cashback"
            text: cardForm.cardName
            onTextEdited: cardForm.cardName = text
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        EntryCaption { text: "Statement Closes On" }
        DayStepper {
            objectName: "statementStepper"
            caption: "Statement Closes On"
            label: cardForm.statementCloseText
            value: cardForm.statementCloseDay
            onMoved: day => cardForm.statementCloseDay = day
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        EntryCaption { text: "Payment Due On" }
        DayStepper {
            objectName: "dueStepper"
            caption: "Payment Due On"
            label: cardForm.paymentDueText
            value: cardForm.paymentDueDay
            onMoved: day => cardForm.paymentDueDay = day
        }
    }

    FilledButton {
        objectName: "primaryButton"
        Layout.fillWidth: true
        text: "Add Card"
        enabled: !cardForm.saveDisabled
        opacity: enabled ? 1 : 0.5
        font: ThemeManager.font(14, Font.Medium)
        fillColor: DesignTokens.paletteOrange
        onClicked: cardForm.save()
    }
}
