import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The panel a ledger section shows while it has nothing to list: a symbol,
// a line or two and the button that adds the first record.
Rectangle {
    id: panel

    property string symbol
    property color symbolColor: DesignTokens.withOpacity(ThemeManager.textMuted, 0.5)
    property real symbolSize: 32
    property string message
    property string detail
    property string actionText
    property color actionColor: "white"

    signal actionClicked()

    implicitHeight: column.implicitHeight + 64
    radius: 12
    color: ThemeManager.backgroundSecondary

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 32
        spacing: 8
        Icon {
            Layout.alignment: Qt.AlignHCenter
            symbol: panel.symbol
            size: panel.symbolSize
            color: panel.symbolColor
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: panel.message
            font: ThemeManager.font(14, Font.Normal)
            color: ThemeManager.textMuted
        }
        Label {
            Layout.fillWidth: true
            visible: panel.detail.length > 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: panel.detail
            font: ThemeManager.font(12, Font.Normal)
            color: DesignTokens.withOpacity(ThemeManager.textMuted, 0.7)
        }
        TextButton {
            objectName: "emptyAction"
            Layout.alignment: Qt.AlignHCenter
            text: panel.actionText
            font: ThemeManager.font(13, Font.Medium)
            textColor: panel.actionColor
            onClicked: panel.actionClicked()
            FocusRing {}
        }
    }
}
