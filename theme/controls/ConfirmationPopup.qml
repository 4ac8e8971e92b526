import QtQuick

// A confirmation before something that cannot be undone: one destructive
// action and "Cancel". Only the destructive action reports back.
AlertPopup {
    id: root

    property string confirmText: "Delete"
    signal confirmed()

    actions: [
        { text: root.confirmText, role: "destructive" },
        { text: "Cancel", role: "cancel" }
    ]
    onTriggered: index => {
        if (index === 0)
            root.confirmed()
    }
}
