import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Records a new investment holding. The type grid decides which inputs show;
// a save hands the ten values to saved() and closes the sheet. The close
// button is the only way out without saving.
EntrySheetFrame {
    id: root

    readonly property InvestmentForm form: investmentForm

    signal saved(var values)

    objectName: "addInvestmentSheet"
    sheetWidth: 420
    spacing: 32

    InvestmentForm {
        id: investmentForm
        onSaved: values => root.saved(values)
        onFinished: root.dismissSheet()
    }
    initialFocus: nameField.input

    component Field: ColumnLayout {
        id: field
        property alias caption: fieldCaption.text
        property alias text: input.text
        property alias placeholderText: input.placeholderText
        readonly property alias input: input
        signal edited(string text)
        Layout.fillWidth: true
        spacing: 4
        EntryCaption { id: fieldCaption }
        EntryTextField {
            id: input
            objectName: field.objectName + "Input"
            onTextEdited: field.edited(text)
        }
    }

    component DateRow: RowLayout {
        id: dateRow
        property alias label: rowLabel.text
        property alias date: picker.date
        property color labelColor: ThemeManager.textPrimary
        signal picked(date value)
        Layout.alignment: Qt.AlignHCenter
        spacing: 12
        Text {
            id: rowLabel
            textFormat: Text.PlainText
            font: ThemeManager.font(13)
            color: dateRow.labelColor
        }
        CompactDatePicker {
            id: picker
            objectName: dateRow.objectName + "Picker"
            accentColor: DesignTokens.paletteViolet
            onDateEdited: value => dateRow.picked(value)
        }
    }

    EntrySheetHeader {
        title: "Add Investment"
        onCloseClicked: root.dismissSheet()
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        EntryCaption { text: "Type" }
        GridLayout {
            objectName: "typeGrid"
            Layout.fillWidth: true
            columns: 3
            rowSpacing: 8
            columnSpacing: 8
            Repeater {
                model: investmentForm.typeItems
                AbstractButton {
                    id: cell
                    required property var modelData
                    readonly property bool selected: investmentForm.selectedType === modelData.value
                    objectName: "type_" + modelData.value
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    text: modelData.label
                    topPadding: 8
                    bottomPadding: 8
                    leftPadding: 4
                    rightPadding: 4
                    Accessible.role: Accessible.RadioButton
                    Accessible.checked: selected
                    onClicked: investmentForm.selectedType = modelData.value
                    contentItem: ColumnLayout {
                        spacing: 4
                        Icon {
                            Layout.alignment: Qt.AlignHCenter
                            name: cell.modelData.icon
                            size: 18
                            color: cell.selected ? DesignTokens.paletteViolet : ThemeManager.textSecondary
                        }
                        Text {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: cell.text
                            font: ThemeManager.font(10)
                            color: cell.selected ? ThemeManager.textPrimary : ThemeManager.textSecondary
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                        }
                    }
                    background: Rectangle {
                        radius: 8
                        color: cell.selected ? DesignTokens.withOpacity(DesignTokens.paletteViolet, 0.15)
                                             : ThemeManager.backgroundTertiary
                        border.width: 1
                        border.color: cell.selected ? DesignTokens.withOpacity(DesignTokens.paletteViolet, 0.4)
                                                    : "transparent"
                    }
                }
            }
        }
    }

    Field {
        id: nameField
        objectName: "nameField"
        caption: "Name"
        placeholderText: investmentForm.namePlaceholder
        text: investmentForm.name
        onEdited: text => investmentForm.name = text
    }

    RowLayout {
        visible: investmentForm.isMarketType
        Layout.fillWidth: true
        spacing: 16
        Field {
            objectName: "unitsField"
            caption: "Units / Qty"
            text: investmentForm.units
            onEdited: text => investmentForm.units = text
        }
        Field {
            objectName: "buyPriceField"
            caption: "Buy Price"
            text: investmentForm.buyPrice
            onEdited: text => investmentForm.buyPrice = text
        }
    }
    Field {
        objectName: "currentPriceField"
        visible: investmentForm.isMarketType
        caption: "Current Price"
        text: investmentForm.currentPrice
        onEdited: text => investmentForm.currentPrice = text
    }
    Field {
        objectName: "investedAmountField"
        visible: !investmentForm.isMarketType
        caption: "Amount Invested"
        text: investmentForm.investedAmount
        onEdited: text => investmentForm.investedAmount = text
    }
    Field {
        objectName: "currentValueField"
        visible: !investmentForm.isMarketType && investmentForm.selectedType !== "realEstate"
        caption: "Current Value"
        text: investmentForm.currentPrice
        onEdited: text => investmentForm.currentPrice = text
    }

    Field {
        objectName: "interestRateField"
        visible: investmentForm.selectedType === "fixedDeposit"
        caption: "Interest Rate (%/yr)"
        text: investmentForm.interestRate
        onEdited: text => investmentForm.interestRate = text
    }
    Switch {
        objectName: "maturitySwitch"
        visible: investmentForm.selectedType === "fixedDeposit"
        Layout.alignment: Qt.AlignHCenter
        text: "Has Maturity Date"
        font: ThemeManager.font(13)
        labelColor: ThemeManager.textSecondary
        checked: investmentForm.showMaturityDate
        onToggled: investmentForm.showMaturityDate = checked
        ControlStyle.tint: DesignTokens.paletteViolet
    }
    DateRow {
        objectName: "maturityDate"
        visible: investmentForm.selectedType === "fixedDeposit" && investmentForm.showMaturityDate
        label: "Maturity Date"
        date: investmentForm.maturityDate
        onPicked: value => investmentForm.setMaturityDay(value.getFullYear(), value.getMonth() + 1, value.getDate())
    }

    DateRow {
        objectName: "buyDate"
        label: "Purchase Date"
        date: investmentForm.buyDate
        onPicked: value => investmentForm.setBuyDay(value.getFullYear(), value.getMonth() + 1, value.getDate())
    }

    Field {
        objectName: "notesField"
        caption: "Notes (optional)"
        text: investmentForm.notes
        onEdited: text => investmentForm.notes = text
    }

    FilledButton {
        objectName: "primaryButton"
        Layout.fillWidth: true
        text: "Add Investment"
        enabled: investmentForm.canSave
        font: ThemeManager.font(14, Font.Medium)
        fillColor: investmentForm.canSave ? DesignTokens.paletteViolet : ThemeManager.textMuted
        onClicked: investmentForm.save()
    }
}
