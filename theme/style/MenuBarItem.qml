import QtQuick
import QtQuick.Templates as T
import Velmora

T.MenuBarItem {
    id: control
    ControlStyle.ownLocale: true

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 4
    horizontalPadding: 10
    font: ThemeManager.font(13)

    contentItem: Text {
        textFormat: Text.PlainText
        text: control.text
        font: control.font
        color: control.highlighted ? ThemeManager.textPrimary : ThemeManager.textSecondary
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 24
        radius: 6
        color: control.highlighted ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
    }
}
