import QtQuick
import QtQuick.Controls
import Velmora

// A date field that shows the day only, in the font it is given, and opens a
// month calendar beneath it. Any day on or after the minimum (every day when
// none is set) can be chosen; the time of day is kept.
Button {
    id: root

    property date date: new Date()
    property date minimumDate
    property color fieldColor: Qt.rgba(1, 1, 1, 0.06)
    property color textColor: ThemeManager.textPrimary
    property color accentColor: ThemeManager.accentColor
    property color mutedTextColor: ThemeManager.textMuted
    property color popupColor: ThemeManager.backgroundElevated

    signal dateEdited(date value)

    implicitWidth: label.implicitWidth + 28
    implicitHeight: 30
    font: ThemeManager.font(13, Font.Medium)
    onClicked: calendarPopup.open()

    contentItem: Label {
        id: label
        text: ComponentRules.mediumDate(root.date)
        color: root.textColor
        font: root.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 6
        color: root.hovered ? Qt.lighter(root.fieldColor, 1.3) : root.fieldColor
        border.color: calendarPopup.visible ? root.accentColor : Qt.rgba(1, 1, 1, 0.1)
        border.width: 1
    }

    Popup {
        id: calendarPopup
        y: root.height + 4
        padding: 4
        modal: false
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        background: Rectangle {
            radius: 10
            color: root.popupColor
            border.color: Qt.rgba(1, 1, 1, 0.13)
        }
        contentItem: GraphicalDatePicker {
            objectName: "datePickerCalendar"
            selectedDate: root.date
            minimumDate: root.minimumDate
            accentColor: root.accentColor
            textColor: root.textColor
            mutedTextColor: root.mutedTextColor
            onPicked: value => {
                root.dateEdited(value)
                calendarPopup.close()
            }
        }
    }
}
