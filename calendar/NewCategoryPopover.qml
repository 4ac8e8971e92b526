import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Names a new task category and picks its colour from eight presets. It
// creates nothing itself: it reports Create (with the trimmed name) or Cancel.
Rectangle {
    id: root

    property string name
    property string colorHex
    property var presetColors: []
    readonly property string trimmedName: name.replace(/^[ \t]+|[ \t]+$/g, "")

    signal nameEdited(string value)
    signal colorPicked(string value)
    signal create(string name, string colorHex)
    signal cancel()

    function submit() {
        if (trimmedName.length > 0)
            root.create(trimmedName, colorHex)
    }

    objectName: "newCategoryPopover"
    implicitWidth: 260
    implicitHeight: column.implicitHeight + 48
    radius: 12
    color: ThemeManager.backgroundSecondary

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 16

        Label {
            text: "New Category"
            font: ThemeManager.font(14, Font.DemiBold)
            color: ThemeManager.textPrimary
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: nameField.implicitHeight + 16
            radius: 8
            color: ThemeManager.backgroundTertiary
            TextField {
                id: nameField
                objectName: "categoryNameField"
                anchors.fill: parent
                anchors.margins: 8
                padding: 0
                background: null
                placeholderText: "Category name"
                placeholderTextColor: ThemeManager.textMuted
                text: root.name
                onTextEdited: root.nameEdited(text)
                onAccepted: if (createButton.enabled) createButton.clicked()
                font: ThemeManager.font(13, Font.Normal)
                color: ThemeManager.textPrimary
                selectByMouse: true
                Component.onCompleted: forceActiveFocus()
            }
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: Math.max(2, (column.width - 8 * 22) / 7)
            Repeater {
                model: root.presetColors
                delegate: AbstractButton {
                    id: swatch
                    required property var modelData
                    readonly property bool isSelected: root.colorHex === modelData.hex
                    objectName: "swatch_" + modelData.name
                    width: 22
                    height: 22
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData.name
                    onClicked: root.colorPicked(modelData.hex)
                    // The chosen colour glows softly around its ring.
                    Rectangle {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        radius: 14
                        z: -1
                        visible: swatch.isSelected
                        color: DesignTokens.withOpacity(ThemeManager.colorFromHex(swatch.modelData.hex), 0.35)
                    }
                    background: Rectangle {
                        radius: 11
                        color: swatch.modelData.hex
                        border.width: swatch.isSelected ? 2 : 0
                        border.color: "white"
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            TextButton {
                objectName: "categoryCancel"
                text: "Cancel"
                font: ThemeManager.font(13, Font.Medium)
                textColor: ThemeManager.textSecondary
                onClicked: root.cancel()
            }
            Item { Layout.fillWidth: true }
            FilledButton {
                id: createButton
                objectName: "categoryCreate"
                text: "Create"
                font: ThemeManager.font(13, Font.Medium)
                verticalPadding: 5
                enabled: root.trimmedName.length > 0
                fillColor: enabled ? ThemeManager.colorFromHex(root.colorHex)
                                   : DesignTokens.withOpacity(ThemeManager.textMuted, 0.3)
                onClicked: root.submit()
            }
        }
    }
}
