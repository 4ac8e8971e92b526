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
    // Alike in every cell: the month hands them down.
    required property font numberFont
    required property color taskMarkColor
    required property color billMarkColor

    implicitHeight: 36
    selected: isSelected
    selectedFill: DesignTokens.palettePurple
    hoverFill: ThemeManager.backgroundTertiary
    Accessible.role: Accessible.Button
    Accessible.name: String(dayNumber)
    Accessible.onPressAction: cell.clicked()

    // The number, centred on the circle the button draws behind it: in the
    // middle across, and 4 above the middle of the day's 36, which leaves
    // room for the marks below.
    Text {
        id: number
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -4
        text: cell.dayNumber
        textFormat: Text.PlainText
        font: cell.numberFont
        color: cell.isSelected ? "white"
                               : cell.isToday ? DesignTokens.paletteCyan : ThemeManager.textPrimary
    }
    Row {
        id: marks
        anchors.horizontalCenter: parent.horizontalCenter
        // 2 below the circle, which stands from -1 to 29 of the day's 36.
        y: 31
        height: 5
        spacing: 3
        Rectangle {
            objectName: "milestoneDot"
            visible: cell.intensity > 0
            width: 5; height: 5; radius: 2.5
            // Stronger the more milestones: the same as the colour's own
            // alpha for a lone dot, without a colour made per cell.
            color: DesignTokens.paletteEmeraldAlt
            opacity: 0.3 + 0.7 * cell.intensity
        }
        Rectangle {
            objectName: "taskDot"
            visible: cell.hasTasks
            width: 5; height: 5; radius: 2.5
            color: cell.taskMarkColor
        }
        Rectangle {
            objectName: "billDot"
            visible: cell.hasBill
            width: 5; height: 5; radius: 2.5
            color: cell.billMarkColor
        }
    }
}
