import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Title, optional subtitle and the close button of an entry sheet.
RowLayout {
    id: root

    property string title
    property string subtitle
    property real titleSize: 20
    property bool showsClose: true

    signal closeClicked()

    Layout.fillWidth: true

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        Text {
            textFormat: Text.PlainText
            objectName: "sheetTitle"
            Layout.fillWidth: true
            text: root.title
            font: ThemeManager.font(root.titleSize, Font.DemiBold)
            color: ThemeManager.textPrimary
            wrapMode: Text.Wrap
        }
        Text {
            textFormat: Text.PlainText
            objectName: "sheetSubtitle"
            Layout.fillWidth: true
            visible: root.subtitle.length > 0
            text: root.subtitle
            font: ThemeManager.font(12)
            color: ThemeManager.textMuted
            wrapMode: Text.Wrap
        }
    }
    IconButton {
        objectName: "closeButton"
        visible: root.showsClose
        symbol: "xmark.circle.fill"
        iconSize: 20
        iconColor: ThemeManager.textMuted
        Accessible.name: "Close"
        onClicked: root.closeClicked()
    }
}
