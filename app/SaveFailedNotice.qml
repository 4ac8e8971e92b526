import QtQuick
import Velmora

// Shown while the last save of the store failed; it takes no clicks and goes
// away with the next save that succeeds.
Rectangle {
    id: notice

    readonly property bool failing: saveStatus.failing

    objectName: "saveFailedNotice"
    width: row.implicitWidth + 28
    height: 34
    radius: 17
    color: Qt.rgba(0x36 / 255, 0x1B / 255, 0x24 / 255, 0.92)
    border.color: Qt.rgba(0xF4 / 255, 0x3F / 255, 0x5E / 255, 0.55)
    opacity: failing ? 1 : 0
    visible: opacity > 0
    Behavior on opacity {
        NumberAnimation { duration: 250 }
    }

    SaveStatus {
        id: saveStatus
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: "#F43F5E"
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Your latest changes could not be saved")
            font: ThemeManager.font(12, Font.Medium)
            color: "#FFE4EA"
        }
    }
}
