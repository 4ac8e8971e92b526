import QtQuick
import QtQuick.Controls
import Velmora

// A quick-entry button of the overview, tinted in its kind's colour.
AbstractButton {
    id: root

    property color tint

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    topPadding: 8
    bottomPadding: 8
    font: ThemeManager.font(13, Font.Medium)
    scale: down ? 0.97 : 1
    Accessible.name: text
    contentItem: Text {
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        color: root.tint
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 12
        color: DesignTokens.withOpacity(root.tint, root.hovered ? 0.16 : 0.1)
        border.width: 1
        border.color: DesignTokens.withOpacity(root.tint, 0.25)
    }
    FocusRing { radius: 12 }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
