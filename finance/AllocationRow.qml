import QtQuick
import QtQuick.Layouts
import Velmora

// One fixed allocation: its donut colour, title, amount, edit and delete.
ColumnLayout {
    id: root

    required property string key
    required property string title
    required property string amountText
    required property string color
    required property bool isLast
    signal editRequested()
    signal deleteRequested()

    objectName: "allocationRow"
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        Rectangle {
            implicitWidth: 10
            implicitHeight: 10
            radius: 3
            color: root.color
        }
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
            objectName: "allocationAmount"
            // A long figure is cut short rather than pushing the row's buttons out.
            Layout.maximumWidth: parent.width / 2
            elide: Text.ElideRight
            text: root.amountText
            font: ThemeManager.font(13, Font.Medium)
            color: ThemeManager.textPrimary
        }
        RowIconButton {
            objectName: "editAllocationButton"
            Layout.leftMargin: 6
            symbol: "pencil"
            iconColor: ThemeManager.textMuted
            Accessible.name: "Edit " + root.title
            onClicked: root.editRequested()
        }
        RowIconButton {
            objectName: "deleteAllocationButton"
            Layout.leftMargin: 4
            symbol: "trash"
            iconColor: DesignTokens.withOpacity(DesignTokens.paletteCrimson, 0.6)
            Accessible.name: "Delete " + root.title
            onClicked: root.deleteRequested()
        }
    }
    // Directly under its row: the block is the row and its divider.
    Rectangle {
        objectName: "allocationDivider"
        visible: !root.isLast
        Layout.fillWidth: true
        implicitHeight: 1
        color: DesignTokens.glassBorder
    }
}
