import QtQuick
import Velmora

// A capsule chip of the calendar: a filter, a category or a repeat choice.
// Selected, it is filled with its colour and its text is white.
//
// A light button rather than a styled control: the day's filter shows a chip
// for every category of the day's tasks, and a control costs several times
// the objects and bindings of what a chip draws. It keeps what the control
// gave it: a Tab stop with the capsule's focus ring, Space, Return and Enter
// to choose, the pointing hand.
LightButton {
    id: chip

    property string text
    property font font: ThemeManager.font(11, Font.Medium)
    property color tint: DesignTokens.palettePurple
    property bool selected: false
    // Chips without a category colour of their own ("All", the repeat
    // frequencies) sit on the tertiary surface while not selected.
    property bool neutral: false

    // 10 on either side of the text, 4 above and below.
    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 8
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: {
        if (chip.enabled)
            chip.clicked()
    }

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? chip.tint
                             : chip.neutral ? ThemeManager.backgroundTertiary
                                            : DesignTokens.withOpacity(chip.tint, 0.15)
    }
    Text {
        id: label
        x: 10
        y: 4
        width: chip.width - 20
        height: chip.height - 8
        textFormat: Text.PlainText
        text: chip.text
        font: chip.font
        color: chip.selected ? "white" : chip.neutral ? ThemeManager.textSecondary : chip.tint
        elide: Text.ElideRight
    }
}
