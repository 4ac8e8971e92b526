import QtQuick
import QtQuick.Controls
import Velmora

// The flow's quiet button ("Back") on frosted glass.
AbstractButton {
    id: root

    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    hoverEnabled: true
    leftPadding: 32
    rightPadding: 32
    topPadding: 16
    bottomPadding: 16
    Accessible.name: text

    contentItem: Text {
        textFormat: Text.PlainText
        text: root.text
        font: ThemeManager.font(15, Font.Medium)
        color: ThemeManager.textSecondary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 24
        color: root.hovered ? Qt.rgba(1, 1, 1, 0.08) : DesignTokens.materialUltraThin
        border.width: 1
        border.color: DesignTokens.glassFill
        FocusRing { shown: root.visualFocus; radius: 26 }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
