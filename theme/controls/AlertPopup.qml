import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtQuick.Layouts
import Velmora

// A small modal alert: a title, an optional message and its buttons in the
// given order. Each action is { text, role } with role "default",
// "destructive" or "cancel"; choosing any of them closes the alert first and
// then reports the index. Return chooses the default action (the one whose
// role is "default") unless Tab has moved focus onto another button, which
// Return then presses; Escape closes the alert like its cancel action.
Popup {
    id: root

    property string title
    property string message
    property var actions: []
    property color surfaceColor: ThemeManager.backgroundElevated
    property color textColor: ThemeManager.textPrimary
    property color secondaryTextColor: ThemeManager.textSecondary
    property color accentColor: ThemeManager.accentColor

    signal triggered(int index)

    readonly property int defaultIndex: {
        for (let i = 0; i < actions.length; ++i) {
            if (actions[i].role === "default")
                return i
        }
        return -1
    }

    function choose(index) {
        root.close()
        root.triggered(index)
    }

    function cancel() {
        for (let i = 0; i < actions.length; ++i) {
            if (actions[i].role === "cancel") {
                root.choose(i)
                return
            }
        }
        root.close()
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 300
    modal: true
    focus: true
    padding: 20
    // Escape is handled below so that it reports the cancel action: callers
    // see one way out.
    closePolicy: Popup.NoAutoClose

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    background: Rectangle {
        radius: 12
        color: root.surfaceColor
        border.color: DesignTokens.glassBorder
        border.width: 1
    }

    contentItem: FocusScope {
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight
        focus: true

        Keys.onReturnPressed: event => root.pressDefault(event)
        Keys.onEnterPressed: event => root.pressDefault(event)
        Keys.onEscapePressed: event => {
            root.cancel()
            event.accepted = true
        }

        ColumnLayout {
            id: column
            anchors.fill: parent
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
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    objectName: "alertAction_" + modelData.text
                    text: modelData.text
                    font: ThemeManager.font(13, modelData.role === "cancel" ? Font.Normal : Font.DemiBold)
                    ControlStyle.prominent: modelData.role === "default"
                    ControlStyle.destructive: modelData.role === "destructive"
                    ControlStyle.tint: root.accentColor
                    onClicked: root.choose(index)
                }
            }
        }
    }

    function pressDefault(event) {
        if (root.defaultIndex >= 0)
            root.choose(root.defaultIndex)
        event.accepted = true
    }
}
