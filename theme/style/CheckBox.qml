import QtQuick
import QtQuick.Templates as T
import Velmora

// A rounded box: filled with the tint and a check mark when checked.
T.CheckBox {
    id: control
    ControlStyle.ownLocale: true

    readonly property color tint: ControlStyle.tint

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 2
    spacing: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    font: ThemeManager.font(13, Font.Medium)

    Keys.onReturnPressed: event => ButtonKeys.activate(control, event)
    Keys.onEnterPressed: event => ButtonKeys.activate(control, event)

    indicator: Rectangle {
        id: box
        implicitWidth: 18
        implicitHeight: 18
        x: control.mirrored ? control.width - width - control.rightPadding : control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 5
        opacity: control.enabled ? 1 : 0.4
        color: control.checkState !== Qt.Unchecked ? control.tint : Qt.rgba(1, 1, 1, control.hovered ? 0.1 : 0.05)
        border.width: control.checkState !== Qt.Unchecked ? 0 : 1.5
        border.color: Qt.rgba(1, 1, 1, 0.3)
        Behavior on color { ColorAnimation { duration: 120 } }

        Icon {
            anchors.centerIn: parent
            symbol: control.checkState === Qt.PartiallyChecked ? "minus" : "checkmark"
            size: 12
            color: "white"
            visible: control.checkState !== Qt.Unchecked
        }
        FocusRing { target: box; shown: control.visualFocus; radius: 9 }
    }

    contentItem: Text {
        textFormat: Text.PlainText
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: ThemeManager.textPrimary
        opacity: control.enabled ? 1 : 0.5
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
