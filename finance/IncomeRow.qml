import QtQuick
import QtQuick.Layouts
import Velmora

// One income of the month: title, day, amount, edit and delete.
RowLayout {
    id: root

    required property string key
    required property string title
    required property string dateText
    required property string amountText
    signal editRequested()
    signal deleteRequested()

    objectName: "incomeRow"

    ColumnLayout {
        spacing: 2
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        Layout.fillWidth: true
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.title
            font: ThemeManager.font(13)
            color: ThemeManager.textPrimary
            elide: Text.ElideRight
        }
        Text {
            textFormat: Text.PlainText
            visible: root.dateText.length > 0
            text: root.dateText
            font: ThemeManager.font(11)
            color: ThemeManager.textMuted
        }
    }
    Text {
        textFormat: Text.PlainText
        objectName: "incomeAmount"
        // A long figure is cut short rather than pushing the row's buttons out.
        Layout.maximumWidth: parent.width / 2
        elide: Text.ElideRight
        text: root.amountText
        font: ThemeManager.font(13, Font.Medium)
        color: DesignTokens.paletteEmerald
    }
    RowIconButton {
        objectName: "editIncomeButton"
        Layout.leftMargin: 6
        symbol: "pencil"
        iconColor: ThemeManager.textMuted
        Accessible.name: "Edit " + root.title
        onClicked: root.editRequested()
    }
    RowIconButton {
        objectName: "deleteIncomeButton"
        Layout.leftMargin: 4
        symbol: "trash"
        iconColor: DesignTokens.withOpacity(DesignTokens.paletteCrimson, 0.6)
        Accessible.name: "Delete " + root.title
        onClicked: root.deleteRequested()
    }
}
