import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Adds one step to an existing milestone. The title is handed on exactly as
// typed; the sheet writes nothing itself.
Item {
    id: root

    property color goalColor: "#8B5CF6"
    property string inputType: "Complete"
    property int priority: 2

    // title, notes ("" for none: the sheet has no notes field), priority, input type
    signal added(string title, string notes, int priority, string inputType)
    signal dismissRequested()

    // The sheet host draws the surface (backgroundSecondary, rounded).

    // With a large font the five parts outgrow the sheet: it scrolls.
    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + 64
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            x: 32; y: 32
            width: scroller.width - 64
            spacing: 32

            RowLayout {
                Layout.fillWidth: true
                Label {
                    text: "Add Step"
                    font: ThemeManager.font(20, Font.Bold)
                    color: ThemeManager.textPrimary
                }
                Item { Layout.fillWidth: true }
                IconButton {
                    objectName: "closeButton"
                    symbol: "xmark.circle.fill"
                    iconSize: 20
                    iconColor: ThemeManager.textMuted
                    onClicked: root.dismissRequested()
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    text: "Type"
                    font: ThemeManager.font(12, Font.Medium)
                    color: ThemeManager.textSecondary
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: [{ raw: "Complete", symbol: "checkmark.square" },
                                { raw: "Write a note", symbol: "pencil.line" }]
                        delegate: Rectangle {
                            id: option
                            required property var modelData
                            readonly property bool chosen: root.inputType === modelData.raw
                            objectName: "type_" + modelData.raw
                            Layout.fillWidth: true
                            implicitHeight: optionLine.implicitHeight + 16
                            radius: 8
                            color: chosen ? Qt.rgba(root.goalColor.r, root.goalColor.g, root.goalColor.b, 0.12)
                                          : ThemeManager.backgroundTertiary
                            border.width: 1
                            border.color: chosen ? Qt.rgba(root.goalColor.r, root.goalColor.g, root.goalColor.b, 0.3)
                                                 : "transparent"
                            RowLayout {
                                id: optionLine
                                anchors.centerIn: parent
                                spacing: 4
                                Icon {
                                    symbol: option.modelData.symbol
                                    size: 13
                                    color: option.chosen ? root.goalColor : ThemeManager.textSecondary
                                }
                                Label {
                                    text: option.modelData.raw
                                    font: ThemeManager.font(13, Font.Medium)
                                    color: option.chosen ? root.goalColor : ThemeManager.textSecondary
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.inputType = option.modelData.raw
                            }
                        }
                    }
                }
            }

            TextField {
                id: titleField
                objectName: "stepTitleField"
                Layout.fillWidth: true
                placeholderText: "Step title..."
                placeholderTextColor: ThemeManager.textMuted
                font: ThemeManager.font(15, Font.Medium)
                color: ThemeManager.textPrimary
                padding: 16
                background: Rectangle { radius: 12; color: ThemeManager.backgroundTertiary }
                Component.onCompleted: forceActiveFocus()
                onAccepted: if (addButton.enabled) addButton.clicked()
            }

            RowLayout {
                Layout.alignment: Qt.AlignLeft
                spacing: 8
                Repeater {
                    model: [{ value: 1, label: "Low", color: DesignTokens.paletteEmerald },
                            { value: 2, label: "Medium", color: DesignTokens.paletteAmber },
                            { value: 3, label: "High", color: DesignTokens.paletteRose }]
                    delegate: AbstractButton {
                        id: priorityButton
                        required property var modelData
                        readonly property bool chosen: root.priority === modelData.value
                        readonly property color tint: modelData.color
                        objectName: "priority_" + modelData.label
                        leftPadding: 16; rightPadding: 16; topPadding: 4; bottomPadding: 4
                        onClicked: root.priority = modelData.value
                        contentItem: Label {
                            text: priorityButton.modelData.label
                            font: ThemeManager.font(12, Font.Medium)
                            color: priorityButton.chosen ? priorityButton.tint : ThemeManager.textSecondary
                        }
                        background: Rectangle {
                            radius: height / 2
                            color: priorityButton.chosen
                                   ? Qt.rgba(priorityButton.tint.r, priorityButton.tint.g, priorityButton.tint.b, 0.15)
                                   : ThemeManager.backgroundTertiary
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                TextButton {
                    objectName: "cancelButton"
                    text: "Cancel"
                    font: ThemeManager.font(13, Font.Normal)
                    textColor: ThemeManager.textSecondary
                    onClicked: root.dismissRequested()
                }
                Item { Layout.fillWidth: true }
                TextButton {
                    id: addButton
                    objectName: "addButton"
                    text: "Add Step"
                    enabled: titleField.text.length > 0
                    font: ThemeManager.font(14, Font.Medium)
                    textColor: enabled ? root.goalColor : ThemeManager.textMuted
                    onClicked: {
                        root.added(titleField.text, "", root.priority, root.inputType)
                        root.dismissRequested()
                    }
                }
            }
        }
    }
}
