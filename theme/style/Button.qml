import QtQuick
import QtQuick.Templates as T
import Velmora

// A rounded button on a faint glass fill; prominent (ControlStyle.prominent
// or highlighted) fills it with the tint, destructive draws it in crimson.
T.Button {
    id: control
    ControlStyle.ownLocale: true

    readonly property bool prominent: ControlStyle.prominent || highlighted
    readonly property color tint: ControlStyle.destructive ? DesignTokens.paletteCrimson : ControlStyle.tint

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 6
    horizontalPadding: 14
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
            elide: Text.ElideRight
            opacity: control.enabled ? 1 : 0.5
            color: control.prominent ? "white"
                 : control.ControlStyle.destructive ? DesignTokens.paletteCrimson
                 : ThemeManager.textPrimary
        }
        }
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 30
        radius: 8
        opacity: control.enabled ? 1 : 0.4
        color: control.prominent
               ? (control.down ? Qt.darker(control.tint, 1.15)
                               : control.hovered ? Qt.lighter(control.tint, 1.08) : control.tint)
               : Qt.rgba(1, 1, 1, control.down ? 0.16 : control.hovered ? 0.12 : 0.08)
        border.width: control.prominent ? 0 : 1
        border.color: DesignTokens.glassBorder
        Behavior on color { ColorAnimation { duration: 120 } }
    }

    FocusRing { radius: 10 }
}
