import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A month calendar for choosing a day. Picking a day keeps the time of day of
// the current value, so a moment chosen elsewhere is only moved by whole days.
// Days before the minimum's day, when one is set, are drawn as unavailable and
// cannot be picked.
Item {
    id: root

    property date selectedDate: new Date()
    property date minimumDate
    property color accentColor: ThemeManager.accentColor
    property color textColor: ThemeManager.textPrimary
    property color mutedTextColor: ThemeManager.textMuted
    property int shownYear: selectedDate.getFullYear()
    property int shownMonth: selectedDate.getMonth()

    signal picked(date value)

    implicitWidth: 7 * 34 + 16
    implicitHeight: column.implicitHeight + 16

    function showMonth(offset) {
        let m = root.shownMonth + offset
        let y = root.shownYear
        while (m < 0) { m += 12; y -= 1 }
        while (m > 11) { m -= 12; y += 1 }
        root.shownYear = y
        root.shownMonth = m
    }

    function pick(year, month, day) {
        const d = new Date(root.selectedDate.getTime())
        d.setFullYear(year, month, day)
        root.picked(d)
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: Qt.locale().standaloneMonthName(root.shownMonth, Locale.LongFormat) + " " + root.shownYear
                color: root.textColor
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            ToolButton {
                objectName: "previousMonth"
                text: "‹"
                onClicked: root.showMonth(-1)
                contentItem: Label { text: parent.text; color: root.accentColor; font.pixelSize: 18; horizontalAlignment: Text.AlignHCenter }
                background: Item {}
            }
            ToolButton {
                objectName: "nextMonth"
                text: "›"
                onClicked: root.showMonth(1)
                contentItem: Label { text: parent.text; color: root.accentColor; font.pixelSize: 18; horizontalAlignment: Text.AlignHCenter }
                background: Item {}
            }
        }

        DayOfWeekRow {
            Layout.fillWidth: true
            locale: Qt.locale()
            delegate: Label {
                required property string shortName
                text: shortName.slice(0, 2)
                color: root.mutedTextColor
                font.pixelSize: 10
                horizontalAlignment: Text.AlignHCenter
            }
        }

        MonthGrid {
            id: grid
            Layout.fillWidth: true
            month: root.shownMonth
            year: root.shownYear
            locale: Qt.locale()
            spacing: 2
            delegate: Rectangle {
                id: cell
                required property int day
                required property int month
                required property int year
                required property bool today
                readonly property bool inMonth: month === grid.month
                readonly property bool offered: ComponentRules.dayOffered(year, month, day, root.minimumDate)
                readonly property bool selected: day === root.selectedDate.getDate()
                                                 && month === root.selectedDate.getMonth()
                                                 && year === root.selectedDate.getFullYear()
                objectName: inMonth ? "day_" + day : ""
                implicitWidth: 32
                implicitHeight: 28
                radius: 6
                color: selected ? root.accentColor
                                : (dayMouse.containsMouse && offered ? Qt.rgba(1, 1, 1, 0.08) : "transparent")
                Label {
                    anchors.centerIn: parent
                    text: cell.day
                    font.pixelSize: 12
                    font.weight: cell.today ? Font.Bold : Font.Normal
                    color: cell.selected ? "white"
                                         : !cell.offered ? root.mutedTextColor
                                         : cell.today ? root.accentColor
                                                      : cell.inMonth ? root.textColor : root.mutedTextColor
                    opacity: !cell.offered ? 0.35 : cell.inMonth ? 1 : 0.5
                }
                MouseArea {
                    id: dayMouse
                    anchors.fill: parent
                    enabled: cell.offered
                    hoverEnabled: true
                    onClicked: root.pick(cell.year, cell.month, cell.day)
                }
            }
        }
    }
}
