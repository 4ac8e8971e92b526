import QtQuick
import QtQuick.Layouts
import Velmora

// One dynamic expense: title, day, category chip, amount, edit and delete.
ColumnLayout {
    id: root

    required property string key
    required property string title
    required property string dateText
    required property string category
    required property string amountText
    required property bool isLast
    signal editRequested()
    signal deleteRequested()

    objectName: "dynamicExpenseRow"
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 4
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.title
                font: ThemeManager.font(13)
                color: ThemeManager.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                textFormat: Text.PlainText
                visible: root.dateText.length > 0
                text: root.dateText
                font: ThemeManager.font(11)
                color: ThemeManager.textMuted
            }
            Rectangle {
                visible: root.category.length > 0
                implicitWidth: chip.implicitWidth + 10
                implicitHeight: chip.implicitHeight + 4
                radius: 4
                color: DesignTokens.withOpacity(DesignTokens.paletteAmber, 0.12)
                Text {
                    id: chip
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: root.category
                    font: ThemeManager.font(10)
                    color: DesignTokens.paletteAmber
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "dynamicAmount"
            // A long figure is cut short rather than pushing the row's buttons out.
            Layout.maximumWidth: parent.width / 2
            elide: Text.ElideRight
            text: root.amountText
            font: ThemeManager.font(13, Font.Medium)
            color: DesignTokens.paletteCrimson
        }
        RowIconButton {
            objectName: "editDynamicButton"
            symbol: "pencil"
            iconColor: ThemeManager.textMuted
            Accessible.name: "Edit " + root.title
            onClicked: root.editRequested()
        }
        RowIconButton {
            objectName: "deleteDynamicButton"
            symbol: "trash"
            iconColor: DesignTokens.withOpacity(DesignTokens.paletteCrimson, 0.6)
            Accessible.name: "Delete " + root.title
            onClicked: root.deleteRequested()
        }
    }
    Rectangle {
        visible: !root.isLast
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        implicitHeight: 1
        color: DesignTokens.glassBorder
    }
}
