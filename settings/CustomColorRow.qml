import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The Custom theme's base colour: a preview, a caption and the colour well.
Rectangle {
    id: root

    readonly property color base: ThemeManager.colorFromHex(ThemeManager.customBaseHex)

    implicitHeight: row.implicitHeight + 32
    radius: 12
    color: DesignTokens.withOpacity(base, 0.08)
    border.width: 1
    border.color: DesignTokens.withOpacity(base, 0.25)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        Item {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            SoftGlow {
                anchors.fill: parent
                anchors.margins: -8
                glowRadius: 8
                cornerRadius: 16
                color: DesignTokens.withOpacity(root.base, 0.5)
            }
            Rectangle {
                anchors.fill: parent
                radius: 8
                color: root.base
                border.width: 1
                border.color: DesignTokens.glassBorder
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 2
            Text {
                textFormat: Text.PlainText
                text: "Base Colour"
                font: ThemeManager.font(13, Font.Medium)
                color: ThemeManager.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: "Backgrounds are derived from this colour"
                font: ThemeManager.font(11, Font.Normal)
                color: ThemeManager.textMuted
                elide: Text.ElideRight
            }
        }
        AbstractButton {
            id: well
            objectName: "colorWell"
            Layout.preferredWidth: 44
            Layout.preferredHeight: 36
            focusPolicy: Qt.StrongFocus
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Accessible.name: "Base Colour"
            background: Rectangle {
                radius: 8
                color: Qt.rgba(1, 1, 1, 0.06)
                border.width: 1
                border.color: DesignTokens.glassBorder
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 5
                    radius: 5
                    color: root.base
                }
                FocusRing { shown: well.visualFocus; radius: 10 }
            }
            onClicked: panel.open()

            ColorWellPopup {
                id: panel
                objectName: "colorWellPopup"
                y: well.height + 6
                x: well.width - width
                color: root.base
                onPicked: c => ThemeManager.setCustomBaseHex(ThemeState.hexString(c))
            }
        }
    }
}
