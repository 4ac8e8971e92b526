import QtQuick
import QtQuick.Templates as T
import Velmora

// A list row: highlighted in the accent, hovered in white at low opacity.
T.ItemDelegate {
    id: control
    ControlStyle.ownLocale: true

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 6
    horizontalPadding: 10
    spacing: 8
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    font: ThemeManager.font(13)
    icon.width: 14
    icon.height: 14

    contentItem: Row {
        spacing: control.icon.name.length > 0 ? control.spacing : 0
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
            color: control.highlighted ? "white" : ThemeManager.textPrimary
        }
    }

    background: Rectangle {
        implicitWidth: 100
        implicitHeight: 30
        radius: 6
        color: control.highlighted ? DesignTokens.withOpacity(ThemeManager.accentColor, 0.85)
             : Qt.rgba(1, 1, 1, control.down ? 0.1 : control.hovered ? 0.06 : 0)
    }

    FocusRing { radius: 8 }
}
