import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The bills that fall due on the selected day, by name, with their amounts.
ColumnLayout {
    id: root

    property var bills: []

    spacing: 8

    RowLayout {
        spacing: 6
        Rectangle { width: 8; height: 8; radius: 4; color: DesignTokens.paletteCrimson }
        Label {
            text: "Bills Due"
            font: ThemeManager.font(15, Font.DemiBold)
            color: ThemeManager.textPrimary
        }
    }
    Repeater {
        model: root.bills
        delegate: Rectangle {
            required property var modelData
            required property int index
            objectName: "billRow_" + index
            Layout.fillWidth: true
            implicitHeight: billRow.implicitHeight + 16
            radius: 8
            color: DesignTokens.withOpacity(DesignTokens.paletteCrimson, 0.08)
            RowLayout {
                id: billRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 16
                Icon {
                    Layout.preferredWidth: 20
                    symbol: "doc.text.fill"
                    size: 12
                    color: DesignTokens.paletteCrimson
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    Label {
                        Layout.fillWidth: true
                        text: modelData.name
                        elide: Text.ElideRight
                        font: ThemeManager.font(13, Font.Medium)
                        color: ThemeManager.textPrimary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.category
                        elide: Text.ElideRight
                        font: ThemeManager.font(11, Font.Medium)
                        color: ThemeManager.textMuted
                    }
                }
                Label {
                    objectName: "billAmount"
                    text: modelData.amountText
                    font: ThemeManager.font(13, Font.Medium)
                    color: DesignTokens.paletteCrimson
                }
            }
        }
    }
}
