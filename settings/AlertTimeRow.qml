import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// "Alert n" and its time of day, hour and minute.
RowLayout {
    id: root

    required property int index
    required property int hour
    required property int minute
    signal timePicked(int hour, int minute)

    spacing: 8

    Text {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: "Alert " + (root.index + 1)
        font: ThemeManager.font(14, Font.Medium)
        color: ThemeManager.textPrimary
    }
    SpinBox {
        objectName: "alertHour" + root.index
        from: 0
        to: 23
        value: root.hour
        wrap: true
        editable: true
        Accessible.name: "Alert " + (root.index + 1) + " hour"
        textFromValue: (value, locale) => (value < 10 ? "0" : "") + value
        valueFromText: (text, locale) => parseInt(text, 10)
        onValueModified: root.timePicked(value, root.minute)
    }
    Text {
        textFormat: Text.PlainText
        text: ":"
        font: ThemeManager.font(14, Font.Medium)
        color: ThemeManager.textSecondary
    }
    SpinBox {
        objectName: "alertMinute" + root.index
        from: 0
        to: 59
        value: root.minute
        wrap: true
        editable: true
        Accessible.name: "Alert " + (root.index + 1) + " minute"
        textFromValue: (value, locale) => (value < 10 ? "0" : "") + value
        valueFromText: (text, locale) => parseInt(text, 10)
        onValueModified: root.timePicked(root.hour, value)
    }
}
