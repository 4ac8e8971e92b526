import QtQuick
import QtQuick.Controls
import Velmora

// A capsule chip of the calendar: a filter, a category or a repeat choice.
// Selected, it is filled with its colour and its text is white.
AbstractButton {
    id: chip

    property color tint: DesignTokens.palettePurple
    property bool selected: false
    // Chips without a category colour of their own ("All", the repeat
    // frequencies) sit on the tertiary surface while not selected.
    property bool neutral: false

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 4
    bottomPadding: 4
    font: ThemeManager.font(11, Font.Medium)
    Accessible.name: text

    contentItem: Text {
        textFormat: Text.PlainText
        text: chip.text
        font: chip.font
        color: chip.selected ? "white" : chip.neutral ? ThemeManager.textSecondary : chip.tint
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: height / 2
        color: chip.selected ? chip.tint
                             : chip.neutral ? ThemeManager.backgroundTertiary
                                            : DesignTokens.withOpacity(chip.tint, 0.15)
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
