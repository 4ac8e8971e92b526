import QtQuick
import QtQuick.Templates as T
import Velmora

// A borderless button: clear until the pointer is over it.
T.ToolButton {
    id: control
    ControlStyle.ownLocale: true

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 6
    spacing: 6
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    font: ThemeManager.font(13, Font.Medium)
    icon.width: 14
    icon.height: 14

    Keys.onReturnPressed: event => ButtonKeys.activate(control, event)
    Keys.onEnterPressed: event => ButtonKeys.activate(control, event)

    contentItem: Item {
        implicitWidth: contentRow.implicitWidth
        implicitHeight: contentRow.implicitHeight
        Row {
        id: contentRow
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width)
        spacing: control.icon.name.length > 0 && control.text.length > 0 ? control.spacing : 0
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.icon.name.length > 0
            symbol: control.icon.name
            size: control.icon.width
            color: label.color
        }
        Text {
            id: label
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.checked ? ControlStyle.tint : ThemeManager.textSecondary
        }
        }
    }

    background: Rectangle {
        implicitWidth: 28
        implicitHeight: 28
        radius: 8
        opacity: control.enabled ? 1 : 0.4
        color: Qt.rgba(1, 1, 1, control.down ? 0.14 : (control.hovered || control.checked) ? 0.08 : 0)
    }

    FocusRing { radius: 10 }
}
