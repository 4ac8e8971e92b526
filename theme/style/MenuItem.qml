import QtQuick
import QtQuick.Templates as T
import Velmora

// A menu row: its symbol (icon.name names one, "trash"), its text, a check
// mark when checked and the arrow of a sub-menu. A destructive entry
// (ControlStyle.destructive) is drawn in crimson, as in a delete.
T.MenuItem {
    id: control
    ControlStyle.ownLocale: true

    readonly property color rowColor: ControlStyle.destructive ? DesignTokens.paletteCrimson
                                                               : ThemeManager.textPrimary

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 6
    leftPadding: 10
    rightPadding: 10 + (control.checked || control.subMenu ? 20 : 0)
    spacing: 8
    hoverEnabled: true
    font: ThemeManager.font(13)
    icon.width: 14
    icon.height: 14

    contentItem: Row {
        spacing: control.icon.name.length > 0 ? control.spacing : 0
        opacity: control.enabled ? 1 : 0.4
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.icon.name.length > 0
            symbol: control.icon.name
            size: control.icon.width
            color: control.highlighted && !control.ControlStyle.destructive ? "white" : control.rowColor
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.highlighted && !control.ControlStyle.destructive ? "white" : control.rowColor
        }
    }

    indicator: Icon {
        x: control.mirrored ? control.leftPadding : control.width - width - 10
        y: (control.height - height) / 2
        visible: control.checked
        symbol: "checkmark"
        size: 12
        color: control.highlighted ? "white" : ThemeManager.accentColor
    }

    arrow: Icon {
        x: control.mirrored ? control.leftPadding : control.width - width - 10
        y: (control.height - height) / 2
        visible: control.subMenu !== null
        symbol: "chevron.right"
        size: 11
        color: ThemeManager.textSecondary
    }

    background: Rectangle {
        implicitWidth: 160
        implicitHeight: 28
        x: 0
        y: 0
        width: control.width
        height: control.height
        radius: 6
        color: !control.highlighted ? "transparent"
             : control.ControlStyle.destructive ? DesignTokens.withOpacity(DesignTokens.paletteCrimson, 0.16)
             : DesignTokens.withOpacity(ThemeManager.accentColor, 0.85)
    }
}
