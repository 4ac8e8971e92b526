import QtQuick
import Velmora

// One day of the month grid: its number (white on purple when selected, cyan
// for today) over a row of marks: milestones due (green, stronger the more
// there are), tasks (amber) and bills (red).
CalendarDayButton {
    id: cell

    required property bool isSelected
    required property bool isToday
    required property real intensity
    required property bool hasTasks
    required property bool hasBill
    required property int dayNumber
    // Alike in every cell: the month hands them down, with the colours of
    // the task and bill marks.
    required property font numberFont

    implicitHeight: 36
    selected: isSelected
    selectedFill: DesignTokens.palettePurple
    hoverFill: ThemeManager.backgroundTertiary
    Accessible.role: Accessible.Button
    Accessible.name: String(dayNumber)
    Accessible.onPressAction: cell.clicked()
    // Placed and filled by the day, its marks 2 below it.
    markHost: circle
    milestoneMark: intensity
    taskMark: hasTasks
    billMark: hasBill
    milestoneMarkColor: DesignTokens.paletteEmeraldAlt

    Rectangle {
        id: circle
        width: 30
        height: 30
        radius: 15
        Text {
            anchors.centerIn: parent
            text: cell.dayNumber
            textFormat: Text.PlainText
            font: cell.numberFont
            color: cell.isSelected ? "white"
                                   : cell.isToday ? DesignTokens.paletteCyan : ThemeManager.textPrimary
        }

        // Placed, shown and coloured by the day itself.
        Rectangle { objectName: "milestoneDot"; visible: false; y: 32; width: 5; height: 5; radius: 2.5 }
        Rectangle { objectName: "taskDot"; visible: false; y: 32; width: 5; height: 5; radius: 2.5 }
        Rectangle { objectName: "billDot"; visible: false; y: 32; width: 5; height: 5; radius: 2.5 }
    }
}
