import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The framed row of a card or a subscription: icon tile, title and detail
// on the left, figures and buttons on the right.
Rectangle {
    id: row

    property string symbol
    property color tint
    property real tileOpacity: 0.15
    property color symbolColor: tint
    property real symbolSize: 14
    property string title
    property color titleColor: ThemeManager.textPrimary
    property string detail
    default property alias trailing: trailingRow.data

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
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 8
            color: DesignTokens.withOpacity(row.tint, row.tileOpacity)
            Icon { anchors.centerIn: parent; symbol: row.symbol; size: row.symbolSize; color: row.symbolColor }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: row.title
                elide: Text.ElideRight
                font: ThemeManager.font(14, Font.Medium)
                color: row.titleColor
            }
            Label {
                objectName: "rowDetail"
                Layout.fillWidth: true
                text: row.detail
                elide: Text.ElideRight
                font: ThemeManager.font(11, Font.Normal)
                color: ThemeManager.textMuted
            }
        }
        RowLayout { id: trailingRow; spacing: 16 }
    }
}
