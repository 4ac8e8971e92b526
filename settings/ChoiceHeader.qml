import QtQuick
import QtQuick.Layouts
import Velmora

// A block's title on the left and the current choice's name on the right.
RowLayout {
    property string title
    property string valueName

    Text {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: parent.title
        font: ThemeManager.font(14, Font.Medium)
        color: ThemeManager.textPrimary
    }
    Text {
        textFormat: Text.PlainText
        objectName: "choiceValue"
        text: parent.valueName
        font: ThemeManager.font(11, Font.Normal)
        color: ThemeManager.textMuted
    }
}
