import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Adds a bank account or edits one (FormChoices::bankAccount); a save hands
// the trimmed name and the balance to saved() and closes the sheet.
EntrySheetFrame {
    id: root

    property var editing: ({})
    readonly property BankAccountForm form: accountForm

    signal saved(var values)

    objectName: "addBankAccountSheet"
    sheetWidth: 380

    BankAccountForm {
        id: accountForm
        editing: root.editing
        onSaved: values => root.saved(values)
        onFinished: root.dismissSheet()
    }
    Component.onCompleted: accountForm.prefill()
    initialFocus: nameField

    EntrySheetHeader {
        title: accountForm.headerTitle
        subtitle: accountForm.headerSubtitle
        onCloseClicked: root.dismissSheet()
    }

    EntryCaption { text: "Account Name" }
    EntryTextField {
        id: nameField
        objectName: "nameField"
        placeholderText: "e.g. HDFC Savings"
        text: accountForm.name
        onTextEdited: accountForm.name = text
    }

    EntryCaption { text: accountForm.balanceCaption }
    EntryTextField {
        objectName: "balanceField"
        placeholderText: "0"
        text: accountForm.balanceText
        onTextEdited: accountForm.balanceText = text
    }

    EntryFooter {
        primaryText: accountForm.primaryLabel
        accent: DesignTokens.paletteIndigo
        primaryEnabled: !accountForm.saveDisabled
        onCancelClicked: root.dismissSheet()
        onPrimaryClicked: accountForm.save()
    }
}
