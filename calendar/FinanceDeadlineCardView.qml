import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Money that falls due: a card's bill or a subscription's renewal, with its
// date and amount in the finance currency.
Item {
    id: card

    required property string label
    required property string amountText
    required property string dueDateText
    required property string icon
    required property string color
    readonly property color tint: color

    implicitHeight: body.implicitHeight + 32
    // The surface, then the outline in the item's colour.
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: ThemeManager.backgroundSecondary
        border.width: 1
        border.color: DesignTokens.withOpacity(card.tint, 0.15)
    }

    RowLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        Rectangle { Layout.preferredWidth: 3; Layout.preferredHeight: 52; radius: 2; color: card.tint }
        Rectangle {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: 8
            color: DesignTokens.withOpacity(card.tint, 0.12)
            Icon { anchors.centerIn: parent; symbol: card.icon; size: 14; color: card.tint }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                textFormat: Text.PlainText
                objectName: "financeLabel"
                Layout.fillWidth: true
                text: card.label
                elide: Text.ElideRight
                font: ThemeManager.font(14, Font.Medium)
                color: ThemeManager.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: card.dueDateText
                elide: Text.ElideRight
                font: ThemeManager.font(11, Font.Normal)
                color: ThemeManager.textMuted
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "financeAmount"
            text: card.amountText
            font: ThemeManager.font(14, Font.Bold)
            color: card.tint
        }
    }
}
