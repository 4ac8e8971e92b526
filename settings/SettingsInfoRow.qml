import QtQuick
import QtQuick.Layouts
import Velmora

// A label and its fixed value in the About section.
RowLayout {
    property string label
    property string value

    Text {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        topPadding: 3
        bottomPadding: 3
        text: parent.label
        font: ThemeManager.font(13, Font.Medium)
        color: ThemeManager.textSecondary
    }
    Text {
        textFormat: Text.PlainText
        text: parent.value
        font: ThemeManager.font(13, Font.Normal)
        color: ThemeManager.textMuted
    }
}
