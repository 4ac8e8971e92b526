import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A ledger page's title and subtitle, with room on the right for its tools.
RowLayout {
    id: header

    property string title
    property string subtitle
    default property alias tools: toolRow.data

    spacing: 16
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        Label {
            objectName: "pageTitle"
            Layout.fillWidth: true
            text: header.title
            elide: Text.ElideRight
            font: ThemeManager.font(28, Font.DemiBold)
            color: ThemeManager.textPrimary
        }
        Label {
            Layout.fillWidth: true
            text: header.subtitle
            elide: Text.ElideRight
            font: ThemeManager.font(14, Font.Normal)
            color: ThemeManager.textSecondary
        }
    }
    RowLayout {
        id: toolRow
        spacing: 8
    }
}
