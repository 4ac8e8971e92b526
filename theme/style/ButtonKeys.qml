pragma Singleton
import QtQuick

// Return and Enter press a focused button as Space does.
QtObject {
    function activate(control, event) {
        if (!control.enabled || event.isAutoRepeat)
            return
        event.accepted = true
        if (control.checkable)
            control.toggle()
        if (control.checkable)
            control.toggled()
        control.clicked()
    }
}
