import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The top of the dynamic spending card: what was spent against what the
// allocations leave, and the add button.
ColumnLayout {
    id: root

    property CashFlowViewModel viewModel
    signal addRequested()

    spacing: 0

    Item {
        Layout.fillWidth: true
        implicitHeight: header.implicitHeight + 16
        clip: true
        // Rounded like the card it opens; the lower corners fall outside.
        Rectangle {
            width: parent.width
            height: parent.height + 12
            radius: 12
            color: DesignTokens.withOpacity(DesignTokens.paletteAmber, 0.08)
        }
        RowLayout {
            id: header
            x: 16
            y: 8
            width: parent.width - 32
            ColumnLayout {
                spacing: 2
                Row {
                    spacing: 4
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "bolt.fill"
                        size: 12
                        color: DesignTokens.paletteAmber
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Dynamic Spending"
                        font: ThemeManager.font(13, Font.Medium)
                        color: DesignTokens.paletteAmber
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "spendingLine"
                    text: root.viewModel ? root.viewModel.spendingLineText : ""
                    font: ThemeManager.font(11)
                    color: ThemeManager.textMuted
                }
            }
            Item { Layout.fillWidth: true }
            IconButton {
                objectName: "addDynamicButton"
                symbol: "plus"
                iconSize: 12
                iconColor: DesignTokens.paletteAmber
                inset: 4
                Accessible.name: "Add dynamic expense"
                onClicked: root.addRequested()
                FocusRing { radius: 6 }
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: DesignTokens.withOpacity(DesignTokens.paletteAmber, 0.2)
    }
}
