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

    Rectangle {
        id: circle
        width: 30
        height: 30
        radius: 15
        // Where a centred column of the circle over the marks put it, rounded
        // up as that column was.
        x: Math.round((cell.width - width) / 2)
        y: Math.floor((cell.height - height - 2 - 5) / 2)
        color: cell.fill
        Text {
            anchors.centerIn: parent
            text: cell.dayNumber
            textFormat: Text.PlainText
            font: cell.numberFont
            color: cell.isSelected ? "white"
                                   : cell.isToday ? DesignTokens.paletteCyan : ThemeManager.textPrimary
        }

        // The marks, 2 below the circle in a line centred on it, the shown
        // ones 3 apart. Placed by hand rather than by a row, which would be
        // one more item and positioner for every day of the month; the
        // line starts where centring it put it, rounded as that did.
        readonly property int marksShown: (cell.intensity > 0 ? 1 : 0) + (cell.hasTasks ? 1 : 0) + (cell.hasBill ? 1 : 0)
        Rectangle {
            objectName: "milestoneDot"
            visible: cell.intensity > 0
            x: 16 - 4 * circle.marksShown
            y: 32
            width: 5; height: 5; radius: 2.5
            // Stronger the more milestones: the same as the colour's own
            // alpha for a lone dot, without a colour made per cell.
            color: DesignTokens.paletteEmeraldAlt
            opacity: 0.3 + 0.7 * cell.intensity
        }
        Rectangle {
            objectName: "taskDot"
            visible: cell.hasTasks
            x: 16 - 4 * circle.marksShown + (cell.intensity > 0 ? 8 : 0)
            y: 32
            width: 5; height: 5; radius: 2.5
            color: cell.taskMarkColor
        }
        Rectangle {
            objectName: "billDot"
            visible: cell.hasBill
            x: 16 - 4 * circle.marksShown + (cell.intensity > 0 ? 8 : 0) + (cell.hasTasks ? 8 : 0)
            y: 32
            width: 5; height: 5; radius: 2.5
            color: cell.billMarkColor
        }
    }
}
