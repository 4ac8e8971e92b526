import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One holding: its type, annualised return, current value and gain.
Rectangle {
    id: row

    required property string key
    required property string name
    required property string typeName
    required property string icon
    required property string returnText
    required property bool returnNegative
    required property string valueText
    required property string gainText
    required property bool gainNegative

    signal deleteRequested()

    objectName: "holdingRow"
    implicitHeight: body.implicitHeight + 32
    radius: 12
    color: ThemeManager.backgroundSecondary
    border.width: 1
    border.color: DesignTokens.glassFill

    RowLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        Rectangle {
            Layout.preferredWidth: 38
            Layout.preferredHeight: 38
            radius: 8
            color: DesignTokens.withOpacity(DesignTokens.paletteViolet, 0.12)
            Icon { anchors.centerIn: parent; symbol: row.icon; size: 14; color: DesignTokens.paletteViolet }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "holdingName"
                Layout.fillWidth: true
                text: row.name
                elide: Text.ElideRight
                font: ThemeManager.font(14, Font.Medium)
                color: ThemeManager.textPrimary
            }
            RowLayout {
                spacing: 4
                Label {
                    text: row.typeName
                    font: ThemeManager.font(10, Font.Normal)
                    color: ThemeManager.textMuted
                }
                Label {
                    objectName: "holdingReturn"
                    visible: row.returnText.length > 0
                    text: row.returnText
                    font: ThemeManager.font(10, Font.Normal)
                    color: row.returnNegative ? DesignTokens.paletteCrimson : DesignTokens.paletteEmerald
                }
            }
        }
        ColumnLayout {
            spacing: 2
            Label {
                objectName: "holdingValue"
                Layout.alignment: Qt.AlignRight
                text: row.valueText
                font: ThemeManager.font(14, Font.Bold)
                color: ThemeManager.textPrimary
            }
            Label {
                objectName: "holdingGain"
                Layout.alignment: Qt.AlignRight
                text: row.gainText
                font: ThemeManager.font(11, Font.Medium)
                color: row.gainNegative ? DesignTokens.paletteCrimson : DesignTokens.paletteEmerald
            }
        }
        IconButton {
            objectName: "deleteHolding"
            symbol: "trash"
            iconSize: 11
            iconColor: DesignTokens.withOpacity(ThemeManager.textMuted, 0.4)
            Accessible.name: "Delete investment"
            onClicked: row.deleteRequested()
            FocusRing { radius: 6 }
        }
    }
}
