import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The reminder switch; while it is on, the daily hour, the number of deadline
// alerts a day and the time of each.
Column {
    id: root

    required property SettingsViewModel viewModel

    spacing: 16

    component Label14: Text {
        textFormat: Text.PlainText
        font: ThemeManager.font(14, Font.Medium)
        color: ThemeManager.textPrimary
    }
    // Every row of the section, the divider too, has 4 above and below.
    component Padded: Item {
        id: padded
        default property alias content: holder.data
        width: parent ? parent.width : 0
        implicitHeight: holder.implicitHeight + 8
        Column {
            id: holder
            y: 4
            width: padded.width
        }
    }

    Switch {
        objectName: "notificationsSwitch"
        width: parent.width
        topPadding: 4
        bottomPadding: 4
        text: "Enable Notifications"
        font: ThemeManager.font(14, Font.Medium)
        checked: root.viewModel.enableNotifications
        onToggled: root.viewModel.enableNotifications = checked
        ControlStyle.tint: DesignTokens.palettePurple
    }

    Column {
        width: parent.width
        spacing: 16
        visible: root.viewModel.enableNotifications

        Padded { RowLayout {
            width: parent.width
            Label14 {
                Layout.fillWidth: true
                text: "Daily Reminder"
            }
            ComboBox {
                objectName: "dailyReminderPicker"
                Layout.preferredWidth: 100
                Accessible.name: "Hour"
                model: root.viewModel.dailyReminderChoices
                currentIndex: root.viewModel.dailyReminderIndex
                onActivated: index => root.viewModel.selectDailyReminderIndex(index)
            }
        } }

        Padded { Rectangle {
            width: parent.width
            height: 1
            color: DesignTokens.withOpacity(ThemeManager.textMuted, 0.2)
        } }

        Padded { RowLayout {
            width: parent.width
            Label14 {
                Layout.fillWidth: true
                text: "Deadline Alerts"
            }
            SpinBox {
                objectName: "deadlineAlertsStepper"
                from: 1
                to: 6
                value: root.viewModel.deadlineNotifCount
                Accessible.name: "Deadline Alerts"
                textFromValue: (value, locale) => value + "x per day"
                valueFromText: (text, locale) => parseInt(text, 10)
                onValueModified: root.viewModel.deadlineNotifCount = value
            }
        } }

        Repeater {
            model: root.viewModel.reminderTimes
            delegate: Padded {
                id: alertRow
                required property var modelData
                required property int index
                AlertTimeRow {
                    width: parent.width
                    index: alertRow.index
                    hour: alertRow.modelData.hour
                    minute: alertRow.modelData.minute
                    onTimePicked: (h, m) => root.viewModel.setReminderTime(alertRow.index, h, m)
                }
            }
        }
    }
}
