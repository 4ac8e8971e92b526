import QtQuick
import Velmora

Item {
    id: label

    property alias text: caption.text

    width: parent ? parent.width : implicitWidth
    implicitHeight: caption.implicitHeight + 10

    Text {
        id: caption
        textFormat: Text.PlainText
        x: 20
        y: 8
        width: label.width - 40
        font.family: ThemeManager.fontFamily
        font.pixelSize: 9
        font.letterSpacing: 1.5
        color: ThemeManager.textMuted
    }
}
