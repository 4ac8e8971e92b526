import QtQuick
import QtQuick.Templates as T
import Velmora

// A round choice: a tinted ring with a white dot when chosen.
T.RadioButton {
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

    indicator: Rectangle {
        id: dot
        implicitWidth: 18
        implicitHeight: 18
        x: control.mirrored ? control.width - width - control.rightPadding : control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 9
        opacity: control.enabled ? 1 : 0.4
        color: control.checked ? control.tint : Qt.rgba(1, 1, 1, control.hovered ? 0.1 : 0.05)
        border.width: control.checked ? 0 : 1.5
        border.color: Qt.rgba(1, 1, 1, 0.3)
        Rectangle {
            anchors.centerIn: parent
            width: 7
            height: 7
            radius: 3.5
            color: "white"
            visible: control.checked
        }
        FocusRing { target: dot; shown: control.visualFocus; radius: 13 }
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
