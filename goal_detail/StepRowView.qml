import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One step under an expanded milestone. The leading circle completes and
// reopens the step; a completed step shows a filled check and a struck title.
Item {
    id: root

    property string stepId
    property string title
    property bool isCompleted: false
    property int priority: 2
    property color goalColor: "#8B5CF6"

    signal toggleRequested()
    signal deleteRequested()

    implicitHeight: row.implicitHeight + 10
    implicitWidth: row.implicitWidth + 32

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        spacing: 8

        Item { Layout.preferredWidth: 36 }

        IconButton {
            objectName: "toggleStep"
            symbol: root.isCompleted ? "checkmark.circle.fill" : "circle"
            iconSize: 14
            iconColor: root.isCompleted ? root.goalColor : ThemeManager.textMuted
            Accessible.name: root.isCompleted ? "Reopen step" : "Complete step"
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: root.isCompleted ? "Mark as not done" : "Mark as done"
            onClicked: root.toggleRequested()
        }

        Label {
            Layout.fillWidth: true
            text: root.title
            font.family: ThemeManager.fontFamily
            font.pixelSize: 13
            font.strikeout: root.isCompleted
            color: root.isCompleted ? ThemeManager.textSecondary : ThemeManager.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        Icon {
            readonly property var marker: root.priority === 2 ? null
                                        : root.priority === 1 ? { symbol: "arrow.down", color: DesignTokens.paletteEmerald }
                                        : root.priority === 3 ? { symbol: "arrow.up", color: DesignTokens.paletteRose }
                                        : { symbol: "minus", color: DesignTokens.paletteAmber }
            visible: marker !== null
            symbol: marker ? marker.symbol : ""
            color: marker ? marker.color : "transparent"
            size: 10
        }

        IconButton {
            objectName: "deleteStep"
            symbol: "xmark"
            iconSize: 9
            iconColor: ThemeManager.textMuted
            circleColor: ThemeManager.backgroundTertiary
            inset: 4
            Accessible.name: "Delete step"
            onClicked: root.deleteRequested()
        }
    }
}
