import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One achieved goal on the Achieved tab: never masked, no selection. Restore
// and delete show while the pointer is over it; deleting asks first.
Item {
    id: root

    property string titleText
    property string categoryText
    property color goalColor: "#8B5CF6"
    property string completedByText
    property bool isHovered: false
    property bool showDeleteConfirm: false

    signal restoreRequested()
    signal deleteRequested()

    implicitHeight: content.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Qt.rgba(1, 1, 1, 0.04)
        border.width: 1
        border.color: DesignTokens.withOpacity(root.goalColor, 0.15)
    }

    HoverHandler {
        onHoveredChanged: root.isHovered = hovered
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        Rectangle {
            Layout.preferredWidth: 3
            Layout.preferredHeight: 48
            radius: 2
            color: root.goalColor
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                Label {
                    objectName: "archivedRowTitle"
                    Layout.fillWidth: true
                    text: root.titleText
                    elide: Text.ElideRight
                    font: ThemeManager.font(14, Font.Medium)
                    color: ThemeManager.textPrimary
                }
                Icon { name: "trophy.fill"; size: 12; color: DesignTokens.paletteAmberAlt }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                CategoryTag { text: root.categoryText; color: root.goalColor }
                Item { Layout.fillWidth: true }
                Label {
                    visible: root.completedByText.length > 0
                    text: root.completedByText
                    font: ThemeManager.font(11, Font.Normal)
                    color: ThemeManager.textMuted
                }
            }
        }

        RowLayout {
            spacing: 4
            opacity: root.isHovered ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { SpringNumberAnimation { spring: "springSnappy" } }

            AbstractButton {
                id: restoreButton
                objectName: "restoreButton"
                leftPadding: 8; rightPadding: 8; topPadding: 5; bottomPadding: 5
                focusPolicy: Qt.NoFocus
                contentItem: RowLayout {
                    spacing: 4
                    Icon { name: "arrow.uturn.left"; size: 10; color: DesignTokens.paletteIndigo }
                    Text {
                        textFormat: Text.PlainText
                        text: "Restore"
                        font: ThemeManager.font(11, Font.Medium)
                        color: DesignTokens.paletteIndigo
                    }
                }
                background: Rectangle {
                    radius: height / 2
                    color: DesignTokens.withOpacity(DesignTokens.paletteIndigo, restoreButton.hovered ? 0.18 : 0.1)
                }
                onClicked: root.restoreRequested()
            }
            GoalIconButton {
                objectName: "trashButton"
                symbol: "trash"
                size: 11
                padding: 6
                color: DesignTokens.paletteCrimson
                circleColor: DesignTokens.withOpacity(DesignTokens.paletteCrimson, 0.1)
                onClicked: {
                    root.showDeleteConfirm = true
                    confirm.get().open()
                }
            }
        }
    }

    OnDemand {
        id: confirm
        parentItem: root
        component: Component {
            ConfirmationPopup {
                objectName: "deleteConfirm"
                title: "Delete \"" + root.titleText + "\"?"
                message: "This will permanently remove the goal and all its data."
                confirmText: "Delete Permanently"
                onClosed: root.showDeleteConfirm = false
                onConfirmed: root.deleteRequested()
            }
        }
    }
}
