import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A clickable row of the Data section: icon tile, title and subtitle, chevron.
AbstractButton {
    id: root

    property string symbol
    property color tint: DesignTokens.paletteCyan
    property string subtitle

    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    hoverEnabled: true
    topPadding: 8
    bottomPadding: 8
    Accessible.name: text

    background: Rectangle {
        radius: 10
        color: root.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
        FocusRing { shown: root.visualFocus; radius: 12 }
    }

    contentItem: RowLayout {
        spacing: 16
        Rectangle {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            radius: 8
            color: DesignTokens.withOpacity(root.tint, 0.12)
            Icon {
                anchors.centerIn: parent
                symbol: root.symbol
                size: 14
                color: root.tint
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 2
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: root.text
                font: ThemeManager.font(14, Font.Medium)
                color: ThemeManager.textPrimary
                elide: Text.ElideRight
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: root.subtitle
                font: ThemeManager.font(11, Font.Normal)
                color: ThemeManager.textSecondary
                elide: Text.ElideRight
            }
        }
        Icon {
            symbol: "chevron.right"
            size: 12
            color: ThemeManager.textMuted
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
