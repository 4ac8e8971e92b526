import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One saved link: its title and address, and while the pointer is over it
// (or it holds the keyboard focus) the buttons that open, edit and delete it.
// A click on the row itself does nothing.
FocusScope {
    id: root

    property string title
    property string url
    readonly property bool isHovered: hover.hovered
    readonly property bool showsActions: isHovered || activeFocus

    signal openRequested()
    signal editRequested()
    signal deleteRequested()

    activeFocusOnTab: true
    implicitHeight: content.implicitHeight + 20

    HoverHandler { id: hover }

    component ActionButton: IconButton {
        property string tip
        iconSize: 13
        inset: 4
        Accessible.name: tip
        ToolTip.visible: hovered && tip.length > 0
        ToolTip.text: tip
        ToolTip.delay: 500
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: ThemeManager.backgroundSecondary
        opacity: root.isHovered ? 1 : 0.5
        Behavior on opacity { NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy } }
    }
    FocusRing {
        radius: 12 + gap + border.width
        shown: root.activeFocus && !(actions.item && actions.item.hasFocus)
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 16

        Rectangle {
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            radius: 7
            color: DesignTokens.withOpacity(DesignTokens.paletteSky, 0.12)
            Icon {
                anchors.centerIn: parent
                name: "link"
                size: 13
                color: DesignTokens.paletteSky
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                textFormat: Text.PlainText
                objectName: "linkTitle"
                Layout.fillWidth: true
                text: root.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font: ThemeManager.font(13, Font.Medium)
                color: ThemeManager.textPrimary
            }
            Text {
                objectName: "linkUrl"
                Layout.fillWidth: true
                text: root.url
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
                font: ThemeManager.font(11, Font.Normal)
                color: ThemeManager.textMuted
            }
        }

        // The buttons are built when first wanted: most rows of a long list
        // are never hovered, and a row is then quicker to build.
        Loader {
            id: actions
            active: root.showsActions || opacity > 0
            opacity: root.showsActions ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy } }
            sourceComponent: RowLayout {
                readonly property bool hasFocus: openButton.activeFocus || editButton.activeFocus || deleteButton.activeFocus
                spacing: 4
                ActionButton {
                    id: openButton
                    objectName: "openLinkButton"
                    symbol: "arrow.up.right.square"
                    iconColor: DesignTokens.paletteSky
                    tip: "Open link"
                    onClicked: root.openRequested()
                }
                ActionButton {
                    id: editButton
                    objectName: "editLinkButton"
                    symbol: "pencil"
                    iconColor: ThemeManager.textSecondary
                    tip: "Edit"
                    onClicked: root.editRequested()
                }
                ActionButton {
                    id: deleteButton
                    objectName: "deleteLinkButton"
                    symbol: "trash"
                    iconColor: DesignTokens.paletteCrimson
                    tip: "Delete"
                    onClicked: root.deleteRequested()
                }
            }
        }
    }
}
