import QtQuick
import QtQuick.Controls
import Velmora

// A sample of one font option, drawn in its own face whatever the current
// font is. The samples are painted lines (FontSample) rather than text: each
// face would otherwise build a glyph cache of its own for two words.
AbstractButton {
    id: root

    required property string option
    property bool isSelected: false

    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    hoverEnabled: true
    Accessible.name: option
    padding: 0
    scale: hovered ? 1.05 : 1
    Behavior on scale { NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy } }

    background: null
    contentItem: Column {
        spacing: 6

        Rectangle {
            id: sample
            width: 72
            height: 44
            radius: 8
            color: root.isSelected ? DesignTokens.withOpacity(DesignTokens.palettePurple, 0.12) : ThemeManager.backgroundTertiary
            border.width: 1.5
            border.color: root.isSelected ? DesignTokens.palettePurple : "transparent"
            FontSample {
                objectName: "fontSample"
                anchors.centerIn: parent
                text: "Aa"
                font: ThemeState.fontOf(root.option, 20, Font.DemiBold)
                color: root.isSelected ? DesignTokens.palettePurple : ThemeManager.textPrimary
            }
            FocusRing { target: sample; shown: root.visualFocus; radius: 10 }
        }
        FontSample {
            objectName: "fontName"
            width: 72
            text: root.option
            font: ThemeState.fontOf(root.option, 10, Font.Medium)
            color: root.isSelected ? DesignTokens.palettePurple : ThemeManager.textMuted
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
