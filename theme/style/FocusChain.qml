pragma Singleton
import QtQuick

// Moves keyboard focus along the window's tab chain, as Tab does for every
// control that does not keep the key for itself.
QtObject {
    function move(item, forward, event) {
        const next = item.nextItemInFocusChain(forward)
        if (next && next !== item)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        event.accepted = true
    }
}
