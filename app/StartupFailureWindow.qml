import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The one window of a start-up that had to stop: what went wrong, the file
// or folder it is about (selectable, to paste into a file manager) and the
// technical reason. Closing it ends the process.
ApplicationWindow {
    id: window

    property string heading
    property string message
    property string path
    property string detail

    objectName: "startupFailureWindow"
    width: 480
    height: Math.max(220, column.implicitHeight + 48)
    minimumWidth: 400
    minimumHeight: 200
    visible: true
    title: "Velmora"
    color: ThemeManager.backgroundPrimary
    font: ThemeManager.font(13)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 10

        Label {
            Layout.fillWidth: true
            objectName: "startupFailureHeading"
            text: window.heading
            color: ThemeManager.textPrimary
            font: ThemeManager.font(16, Font.Bold)
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            objectName: "startupFailureMessage"
            text: window.message
            color: ThemeManager.textSecondary
            wrapMode: Text.Wrap
        }
        TextEdit {
            Layout.fillWidth: true
            objectName: "startupFailurePath"
            textFormat: TextEdit.PlainText
            visible: window.path.length > 0
            text: window.path
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            color: ThemeManager.textPrimary
            selectionColor: ThemeManager.accentColor
            font: ThemeManager.font(12, Font.Medium)
        }
        Label {
            Layout.fillWidth: true
            objectName: "startupFailureDetail"
            visible: window.detail.length > 0
            text: window.detail
            color: ThemeManager.textMuted
            font: ThemeManager.font(11)
            wrapMode: Text.Wrap
        }
        Item {
            Layout.fillHeight: true
        }
        Button {
            id: quitButton
            Layout.alignment: Qt.AlignRight
            objectName: "startupFailureQuit"
            text: "Quit"
            focus: true
            ControlStyle.prominent: true
            ControlStyle.tint: ThemeManager.accentColor
            onClicked: window.close()
            Keys.onReturnPressed: window.close()
            Keys.onEnterPressed: window.close()
        }
    }

    Shortcut {
        sequence: StandardKey.Cancel
        onActivated: window.close()
    }
}
