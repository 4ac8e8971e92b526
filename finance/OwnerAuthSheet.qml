import QtQuick
import QtQuick.Controls
import Velmora

// The owner-authentication prompt as a sheet that follows its model: it
// opens when an attempt asks for the password and closes when the attempt
// has its answer. Escape is a cancelled attempt.
SheetPopup {
    id: root

    property FinanceAuthViewModel authVM

    // Closed because the attempt ended, not by the person.
    property bool closingForAnswer: false

    width: 400
    surfaceColor: ThemeManager.backgroundElevated
    sheet: Component {
        OwnerAuthPrompt {
            authVM: root.authVM
        }
    }
    onClosed: {
        if (!authVM)
            return
        if (closingForAnswer) {
            closingForAnswer = false
            // Asked again while the last prompt was still fading out.
            if (authVM.promptOpen)
                open()
        } else if (authVM.promptOpen && !authVM.checking) {
            authVM.cancelPrompt()
        }
    }

    Connections {
        target: root.authVM
        function onChanged() {
            if (root.authVM.promptOpen && !root.visible) {
                root.open()
            } else if (!root.authVM.promptOpen && root.visible && !root.closingForAnswer) {
                root.closingForAnswer = true
                root.close()
            }
        }
    }
}
