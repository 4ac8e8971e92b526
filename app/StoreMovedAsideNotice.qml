import QtQuick
import Velmora

// Says once, when the window opens, that the store the user left could not
// be read, where it was kept and that a new one is in use.
AlertPopup {
    id: root

    objectName: "storeMovedAsideNotice"
    width: 400
    title: notice.title
    message: notice.message + "\n" + notice.path
    actions: [{ text: "OK", role: "default" }]

    StoreNoticeViewModel {
        id: notice
    }

    onTriggered: notice.dismiss()
    Component.onCompleted: {
        if (notice.shown)
            open()
    }
}
