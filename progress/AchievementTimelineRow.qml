import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One win on the timeline: the emoji in a circle on the line that joins the
// rows, then title, category, date and description. A delete button shows
// while the pointer is over the row or the row has keyboard focus.
FocusScope {
    id: root

    required property string key
    required property string emoji
    required property string title
    required property string categoryText
    required property bool hasCategory
    required property string dateText
    required property string desc
    readonly property bool isHovered: hover.hovered
    readonly property bool showDelete: isHovered || activeFocus

    signal deleteRequested()

    implicitHeight: Math.max(36, content.implicitHeight + 32)
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    Keys.onDeletePressed: root.deleteRequested()

    HoverHandler { id: hover }

    // Timeline column.
    Item {
        id: lineColumn
        width: 44
        height: parent.height
        Rectangle {
            id: circle
            width: 36
            height: 36
            radius: 18
            color: Qt.rgba(0x7C / 255, 0x3A / 255, 0xED / 255, 0.18)
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: root.emoji
                font.family: "Noto Color Emoji"
                font.pixelSize: 18
            }
        }
        Rectangle {
            x: 17.25
            anchors.top: circle.bottom
            anchors.bottom: parent.bottom
            width: 1.5
            color: DesignTokens.glassFill
        }
    }

    ColumnLayout {
        id: content
        anchors.left: lineColumn.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        y: 8
        spacing: 4
        RowLayout {
            id: titleLine
            Layout.fillWidth: true
            Layout.rightMargin: root.showDelete ? 32 : 0
            spacing: 8
            Text {
                textFormat: Text.PlainText
                // Its own width, giving way only when the line is full.
                Layout.preferredWidth: Math.min(implicitWidth, titleLine.width - dateLabel.implicitWidth - 16
                                                - (capsule.visible ? capsule.implicitWidth + 8 : 0))
                text: root.title
                elide: Text.ElideRight
                font: ThemeManager.font(15, Font.DemiBold)
                color: ThemeManager.textPrimary
            }
            Rectangle {
                id: capsule
                visible: root.hasCategory
                implicitWidth: categoryLabel.implicitWidth + 14
                implicitHeight: categoryLabel.implicitHeight + 4
                radius: height / 2
                color: Qt.rgba(0x7C / 255, 0x3A / 255, 0xED / 255, 0.12)
                Text {
                    id: categoryLabel
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: root.categoryText
                    font: ThemeManager.font(10, Font.Medium)
                    color: DesignTokens.paletteViolet
                }
            }
            Item { Layout.fillWidth: true }
            Text {
                id: dateLabel
                textFormat: Text.PlainText
                text: root.dateText
                font: ThemeManager.font(11, Font.Normal)
                color: ThemeManager.textMuted
            }
        }
        Text {
            Layout.fillWidth: true
            visible: root.desc.length > 0
            text: root.desc
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font: ThemeManager.font(13, Font.Normal)
            color: ThemeManager.textSecondary
        }
    }

    // Built the first time the row is hovered or focused: a long timeline
    // shows many rows whose button is never wanted.
    property bool _deleteWanted: false
    onShowDeleteChanged: if (showDelete) _deleteWanted = true
    Loader {
        anchors.right: parent.right
        anchors.rightMargin: 2
        y: 6
        active: root._deleteWanted
        sourceComponent: IconButton {
            objectName: "deleteWinButton"
            symbol: "trash"
            iconSize: 11
            iconColor: DesignTokens.paletteRose
            circleColor: Qt.rgba(0xF4 / 255, 0x3F / 255, 0x5E / 255, 0.1)
            inset: 5
            // Starts hidden so that it fades in as it did before it existed.
            opacity: 0
            visible: opacity > 0
            Accessible.name: "Delete " + root.title
            Behavior on opacity { SpringNumberAnimation { spring: "springSnappy" } }
            Component.onCompleted: opacity = Qt.binding(() => root.showDelete ? 1 : 0)
            onClicked: root.deleteRequested()
        }
    }
    FocusRing { radius: 12 }
}
