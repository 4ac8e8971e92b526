import QtQuick
import QtQuick.Templates as T
import Velmora

// A pill switch: the tint when on, a faint track when off. The label starts
// after the pill and its gap, so the two never overlap.
T.Switch {
    id: control
    ControlStyle.ownLocale: true

    readonly property color tint: ControlStyle.tint
    // The label's colour; a secondary switch beside a form's fields may mute it.
    property color labelColor: ThemeManager.textPrimary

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
    icon.width: 13
    icon.height: 13

    Keys.onReturnPressed: event => ButtonKeys.activate(control, event)
    Keys.onEnterPressed: event => ButtonKeys.activate(control, event)

    indicator: Rectangle {
        id: track
        implicitWidth: 36
        implicitHeight: 20
        x: control.mirrored ? control.width - width - control.rightPadding : control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        opacity: control.enabled ? 1 : 0.4
        color: control.checked ? control.tint : Qt.rgba(1, 1, 1, control.hovered ? 0.2 : 0.14)
        border.width: control.checked ? 0 : 1
        border.color: Qt.rgba(1, 1, 1, 0.08)
        Behavior on color { ColorAnimation { duration: 160 } }

        Rectangle {
            width: 16
            height: 16
            radius: 8
            y: 2
            x: Math.max(2, Math.min(track.width - width - 2,
                                    control.visualPosition * track.width - width / 2))
            color: "white"
            scale: control.down ? 0.92 : 1
            Behavior on x {
                enabled: !control.pressed
                NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy }
            }
            Behavior on scale { NumberAnimation { duration: 100 } }
        }

        FocusRing { target: track; shown: control.visualFocus; radius: track.radius + 4 }
    }

    // The label starts after the pill: its symbol (icon.name, in icon.color
    // when given), then its text.
    contentItem: Item {
        implicitWidth: labelRow.implicitWidth + labelRow.anchors.leftMargin + labelRow.anchors.rightMargin
        implicitHeight: labelRow.implicitHeight
        opacity: control.enabled ? 1 : 0.5
        Row {
            id: labelRow
            anchors.fill: parent
            anchors.leftMargin: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
            anchors.rightMargin: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
            spacing: 6
            layoutDirection: control.mirrored ? Qt.RightToLeft : Qt.LeftToRight
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.icon.name.length > 0
                symbol: control.icon.name
                size: control.icon.width > 0 ? control.icon.width : 13
                color: control.icon.color.a > 0 ? control.icon.color : ThemeManager.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, labelRow.width)
                text: control.text
                font: control.font
                color: control.labelColor
                elide: Text.ElideRight
            }
        }
    }
}
