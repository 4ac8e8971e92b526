import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Velmora

// A small modal alert: a title, an optional message and its buttons in the
// given order. Each action is { text, role } with role "default",
// "destructive" or "cancel"; choosing any of them closes the alert first and
// then reports the index.
Popup {
    id: root

    property string title
    property string message
    property var actions: []
    property color surfaceColor: ThemeManager.backgroundElevated
    property color textColor: ThemeManager.textPrimary
    property color secondaryTextColor: ThemeManager.textSecondary
    property color accentColor: ThemeManager.accentColor
    property color destructiveColor: DesignTokens.paletteCrimson

    signal triggered(int index)

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 300
    modal: true
    focus: true
    padding: 20
    closePolicy: Popup.CloseOnEscape

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    background: Rectangle {
        radius: 12
        color: root.surfaceColor
        border.color: Qt.rgba(1, 1, 1, 0.13)
        border.width: 1
    }

    contentItem: ColumnLayout {
        spacing: 8

        Label {
            Layout.fillWidth: true
            text: root.title
            color: root.textColor
            font: ThemeManager.font(14, Font.Bold)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            Layout.fillWidth: true
            visible: root.message.length > 0
            text: root.message
            color: root.secondaryTextColor
            font: ThemeManager.font(12, Font.Normal)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Item { implicitHeight: 6 }
        Repeater {
            model: root.actions
            delegate: Button {
                id: actionButton
                required property var modelData
                required property int index
                Layout.fillWidth: true
                objectName: "alertAction_" + modelData.text
                text: modelData.text
                focusPolicy: Qt.StrongFocus
                onClicked: {
                    root.close()
                    root.triggered(index)
                }
                contentItem: Label {
                    text: actionButton.text
                    horizontalAlignment: Text.AlignHCenter
                    font: ThemeManager.font(13, actionButton.modelData.role === "cancel" ? Font.Normal : Font.DemiBold)
                    color: actionButton.modelData.role === "destructive" ? root.destructiveColor
                         : actionButton.modelData.role === "cancel" ? root.textColor : "white"
                }
                background: Rectangle {
                    radius: 7
                    implicitHeight: 30
                    color: actionButton.modelData.role === "default"
                           ? Qt.darker(root.accentColor, actionButton.down ? 1.2 : 1.0)
                           : Qt.rgba(1, 1, 1, actionButton.down ? 0.16 : (actionButton.hovered ? 0.12 : 0.08))
                }
            }
        }
    }
}
