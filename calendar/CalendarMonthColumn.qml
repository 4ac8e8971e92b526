import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The month header, the weekday labels (Sunday first) and one cell per day,
// each under the label of its weekday. Its texts are plain Text items in the
// theme's faces: a styled Label's type is known only when the style is
// chosen at run time, so none of its bindings could be compiled ahead.
Rectangle {
    id: root

    required property CalendarViewModel viewModel
    readonly property real cellWidth: Math.floor((width - 48) / 7)
    // What every cell draws alike is worked out once for the month rather
    // than in each of its cells.
    readonly property font dayNumberFont: ThemeManager.font(13, Font.Medium)
    readonly property color taskMarkColor: DesignTokens.withOpacity(DesignTokens.paletteAmber, 0.85)
    readonly property color billMarkColor: DesignTokens.withOpacity(DesignTokens.paletteCrimson, 0.85)

    color: ThemeManager.backgroundSecondary

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 24

        RowLayout {
            Layout.fillWidth: true
            IconButton {
                objectName: "previousMonthButton"
                symbol: "chevron.left"
                iconSize: 12
                iconColor: ThemeManager.textSecondary
                inset: 4
                Accessible.name: "Previous month"
                onClicked: root.viewModel.previousMonth()
            }
            Text {
                objectName: "monthTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.viewModel.monthTitle
                font: ThemeManager.font(16, Font.Bold)
                color: ThemeManager.textPrimary
                elide: Text.ElideRight
            }
            IconButton {
                objectName: "nextMonthButton"
                symbol: "chevron.right"
                iconSize: 12
                iconColor: ThemeManager.textSecondary
                inset: 4
                Accessible.name: "Next month"
                onClicked: root.viewModel.nextMonth()
            }
        }

        Grid {
            columns: 7
            rowSpacing: 4
            Repeater {
                model: ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]
                delegate: Text {
                    required property string modelData
                    textFormat: Text.PlainText
                    width: root.cellWidth
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    font: ThemeManager.font(10, Font.Medium)
                    color: ThemeManager.textMuted
                }
            }
        }

        Grid {
            objectName: "monthGrid"
            columns: 7
            rowSpacing: 4
            Repeater {
                model: root.viewModel.firstWeekdayOffset
                delegate: Item { width: root.cellWidth; height: 36 }
            }
            Repeater {
                model: root.viewModel.days
                delegate: CalendarDayCell {
                    required property string date
                    objectName: "dayCell_" + date
                    width: root.cellWidth
                    numberFont: root.dayNumberFont
                    taskMarkColor: root.taskMarkColor
                    billMarkColor: root.billMarkColor
                    onClicked: root.viewModel.selectDay(date)
                }
            }
        }

        Item { Layout.fillHeight: true }
    }
}
