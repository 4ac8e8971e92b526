import QtQuick
import QtQuick.Templates as T
import Velmora

// A number between a minus and a plus, on the glass field; the arrow keys
// step it as the buttons do. The whole box is one Tab stop: its text takes the
// keyboard from it when it is editable, and Tab leaves from either.
T.SpinBox {
    id: control
    ControlStyle.ownLocale: true

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentItem.implicitWidth + 2 * padding
                            + up.implicitIndicatorWidth + down.implicitIndicatorWidth)
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight,
                             up.implicitIndicatorHeight,
                             down.implicitIndicatorHeight)
    padding: 4
    leftPadding: padding + (control.mirrored ? (up.indicator ? up.indicator.width : 0) : (down.indicator ? down.indicator.width : 0))
    rightPadding: padding + (control.mirrored ? (down.indicator ? down.indicator.width : 0) : (up.indicator ? up.indicator.width : 0))
    focusPolicy: Qt.StrongFocus
    font: ThemeManager.font(13, Font.Medium)

    validator: IntValidator {
        locale: control.locale.name
        bottom: Math.min(control.from, control.to)
        top: Math.max(control.from, control.to)
    }

    contentItem: TextInput {
        z: 2
        text: control.displayText
        font: control.font
        color: ThemeManager.textPrimary
        selectionColor: DesignTokens.withOpacity(ThemeManager.accentColor, 0.55)
        selectedTextColor: "white"
        horizontalAlignment: Qt.AlignHCenter
        verticalAlignment: Qt.AlignVCenter
        readOnly: !control.editable
        validator: control.validator
        inputMethodHints: control.inputMethodHints
        clip: width < implicitWidth
        // Tabbed into, the number is selected, so typing replaces it.
        onActiveFocusChanged: if (activeFocus && control.editable && control.visualFocus) selectAll()
    }

    // The control is the stop and its text is reached through it; the
    // template makes its content item a stop of its own once it is built, so
    // that is undone after.
    Component.onCompleted: contentItem.activeFocusOnTab = false
    Keys.onTabPressed: event => FocusChain.move(control, true, event)
    Keys.onBacktabPressed: event => FocusChain.move(control, false, event)

    up.indicator: Rectangle {
        x: control.mirrored ? 0 : control.width - width
        height: control.height
        implicitWidth: 28
        implicitHeight: 28
        radius: 8
        color: Qt.rgba(1, 1, 1, control.up.pressed ? 0.14 : control.up.hovered ? 0.08 : 0)
        Icon {
            anchors.centerIn: parent
            symbol: "plus"
            size: 11
            color: control.up.indicator.enabled ? ThemeManager.textPrimary : ThemeManager.textMuted
        }
    }

    down.indicator: Rectangle {
        x: control.mirrored ? control.width - width : 0
        height: control.height
        implicitWidth: 28
        implicitHeight: 28
        radius: 8
        color: Qt.rgba(1, 1, 1, control.down.pressed ? 0.14 : control.down.hovered ? 0.08 : 0)
        Icon {
            anchors.centerIn: parent
            symbol: "minus"
            size: 11
            color: control.down.indicator.enabled ? ThemeManager.textPrimary : ThemeManager.textMuted
        }
    }

    background: Rectangle {
        implicitWidth: 110
        implicitHeight: 30
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.05)
        border.width: 1
        border.color: control.activeFocus ? ThemeManager.accentColor : DesignTokens.glassBorder
    }

    FocusRing { radius: 10 }
}
