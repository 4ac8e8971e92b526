import QtQuick
import QtQuick.Layouts
import Velmora

// One destination row of the sidebar.
Item {
    id: item

    property int destination
    property bool isSelected: false
    readonly property bool isHovered: mouse.containsMouse
    readonly property color destinationColor: AppDestination.colorOf(destination)

    signal activated()

    function tint(c, a) {
        return Qt.rgba(c.r, c.g, c.b, a)
    }

    objectName: "navItem:" + AppDestination.titleOf(destination)
    implicitHeight: 40

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        radius: 8
        color: item.isSelected ? item.tint(item.destinationColor, 0.1)
                               : item.isHovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
        Behavior on color {
            ColorAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy }
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 8

        Item {
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28

            SoftGlow {
                anchors.fill: tile
                visible: tile.opacity > 0
                opacity: tile.opacity
                glowRadius: 6
                spread: 0
                cornerRadius: tile.radius + glowRadius
                color: item.tint(item.destinationColor, 0.35)
            }
            Rectangle {
                id: tile
                anchors.fill: parent
                radius: 7
                color: item.tint(item.destinationColor, 0.18)
                opacity: item.isSelected ? 1 : 0
                Behavior on opacity {
                    NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy }
                }
            }
            SymbolText {
                anchors.fill: parent
                symbol: AppDestination.iconOf(item.destination)
                size: 13
                weight: item.isSelected ? Font.DemiBold : Font.Normal
                color: item.isSelected ? item.destinationColor : ThemeManager.textSecondary
            }
        }

        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: AppDestination.titleOf(item.destination)
            font: ThemeManager.font(13, Font.Medium)
            color: item.isSelected ? ThemeManager.textPrimary : ThemeManager.textSecondary
            elide: Text.ElideRight
        }

        Item {
            Layout.preferredWidth: 3
            Layout.preferredHeight: 14
            opacity: item.isSelected ? 1 : 0
            visible: opacity > 0
            Behavior on opacity {
                NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy }
            }
            SoftGlow {
                anchors.fill: bar
                glowRadius: 4
                spread: 0
                cornerRadius: bar.radius + glowRadius
                color: item.tint(item.destinationColor, 0.6)
            }
            Rectangle {
                id: bar
                anchors.fill: parent
                radius: 2
                color: item.destinationColor
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: item.activated()
    }
}
