import QtQuick
import QtQuick.Layouts
import Velmora

// One active goal in the sidebar: colour dot, title (masked while hidden),
// the eye that masks it and its progress.
Item {
    id: item

    required property string objectId
    required property string displayTitle
    required property color goalColor
    required property string percentText
    required property bool hidden
    readonly property bool isHovered: mouse.containsMouse || eye.containsMouse

    signal activated()
    signal toggleHidden()

    objectName: "goalItem:" + objectId
    implicitHeight: 26

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.04)
        opacity: item.isHovered ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy }
        }
    }

    // Below the eye, so a click on the eye only toggles the mask.
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: item.activated()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 8

        Item {
            Layout.preferredWidth: 7
            Layout.preferredHeight: 7
            SoftGlow {
                anchors.fill: dot
                glowRadius: 3
                spread: 0
                cornerRadius: dot.radius + glowRadius
                color: Qt.rgba(item.goalColor.r, item.goalColor.g, item.goalColor.b, 0.6)
            }
            Rectangle {
                id: dot
                anchors.fill: parent
                radius: 3.5
                color: item.goalColor
            }
        }

        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: item.displayTitle
            elide: Text.ElideRight
            maximumLineCount: 1
            font: ThemeManager.font(12, Font.Medium)
            color: ThemeManager.textSecondary
        }

        SymbolText {
            objectName: "eyeButton"
            Layout.preferredWidth: 14
            Layout.preferredHeight: 14
            symbol: item.hidden ? "eye.slash" : "eye"
            size: 9
            color: ThemeManager.textMuted
            opacity: item.isHovered ? 1 : 0
            Behavior on opacity {
                NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy }
            }
            MouseArea {
                id: eye
                anchors.fill: parent
                anchors.margins: -3
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: item.toggleHidden()
            }
        }

        Text {
            textFormat: Text.PlainText
            text: item.percentText
            font.family: "DejaVu Sans Mono"
            font.pixelSize: 10
            color: ThemeManager.textMuted
        }
    }
}
