import QtQuick
import QtQuick.Templates as T
import Velmora

// A button that draws only what its page gives it. It still takes focus from
// the keyboard, shows the focus ring and answers Return like Space.
T.AbstractButton {
    id: control
    ControlStyle.ownLocale: true

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Keys.onReturnPressed: event => ButtonKeys.activate(control, event)
    Keys.onEnterPressed: event => ButtonKeys.activate(control, event)

    // The ring is made the first time the keyboard brings focus, then kept:
    // lists show many of these buttons and most never take focus. It fades
    // in as one made up front would.
    property Item _focusRing: null
    onVisualFocusChanged: {
        if (visualFocus && !_focusRing)
            _focusRing = ButtonRing.ring.createObject(control)
    }
}
