import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The form that adds a link or edits one, hosted by the page's sheet. The
// category is ticked in the list of existing ones or typed as a new one. It
// reports closed() after Cancel, the close button and every save.
Rectangle {
    id: root

    property LinksViewModel viewModel
    // Store object identifier of the link to edit; empty for a new link.
    property string linkId
    readonly property LinkFormModel form: formModel

    signal closed()

    color: ThemeManager.backgroundPrimary
    implicitWidth: 440
    // As tall as its fields: the presenter's sheet follows this, within the window.
    implicitHeight: headerRow.implicitHeight + footerRow.implicitHeight + sections.implicitHeight + 3 * 64 + 2

    LinkFormModel {
        id: formModel
        objectName: "linkFormModel"
        viewModel: root.viewModel
        linkId: root.linkId
        onFinished: root.closed()
    }
    Component.onCompleted: {
        formModel.prefill()
        titleField.forceActiveFocus()
    }

    component Caption: Label {
        font.family: ThemeManager.fontFamily
        font.pixelSize: 10
        font.letterSpacing: 1.2
        color: ThemeManager.textMuted
    }

    component Field: TextField {
        Layout.fillWidth: true
        placeholderTextColor: ThemeManager.textMuted
        font: ThemeManager.font(14, Font.Normal)
        color: ThemeManager.textPrimary
        selectByMouse: true
        padding: 10
        background: Rectangle { radius: 8; color: ThemeManager.backgroundTertiary }
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: DesignTokens.glassFill
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            id: headerRow
            Layout.fillWidth: true
            Layout.margins: 32
            Label {
                objectName: "linkFormHeader"
                Layout.fillWidth: true
                text: formModel.isEditing ? "Edit Link" : "Add Link"
                elide: Text.ElideRight
                font: ThemeManager.font(17, Font.DemiBold)
                color: ThemeManager.textPrimary
            }
            IconButton {
                objectName: "linkFormCloseButton"
                symbol: "xmark.circle.fill"
                iconSize: 18
                iconColor: ThemeManager.textMuted
                Accessible.name: "Close"
                onClicked: root.closed()
            }
        }
        Divider {}

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: sections.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            ColumnLayout {
                id: sections
                x: 32
                y: 32
                width: scroller.width - 64
                spacing: 24

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Caption { text: "TITLE" }
                    Field {
                        id: titleField
                        objectName: "linkTitleField"
                        placeholderText: "e.g. GitHub"
                        text: formModel.title
                        onTextEdited: formModel.title = text
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Caption { text: "URL" }
                    Field {
                        objectName: "linkUrlField"
                        placeholderText: "https://..."
                        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                        text: formModel.url
                        onTextEdited: formModel.url = text
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Caption { text: "CATEGORY" }

                    Rectangle {
                        objectName: "categoryChoices"
                        Layout.fillWidth: true
                        visible: formModel.showsList
                        implicitHeight: choices.implicitHeight
                        radius: 8
                        color: ThemeManager.backgroundTertiary
                        clip: true
                        ColumnLayout {
                            id: choices
                            width: parent.width
                            spacing: 0
                            Repeater {
                                model: formModel.existingCategories
                                ColumnLayout {
                                    id: choice
                                    required property string modelData
                                    readonly property bool ticked: modelData === formModel.category
                                    Layout.fillWidth: true
                                    spacing: 0
                                    AbstractButton {
                                        objectName: "categoryChoice_" + choice.modelData
                                        Layout.fillWidth: true
                                        leftPadding: 16; rightPadding: 16; topPadding: 8; bottomPadding: 8
                                        onClicked: formModel.chooseCategory(choice.modelData)
                                        contentItem: RowLayout {
                                            spacing: 8
                                            Text {
                                                Layout.fillWidth: true
                                                text: choice.modelData
                                                elide: Text.ElideRight
                                                textFormat: Text.PlainText
                                                font: ThemeManager.font(13, Font.Normal)
                                                color: ThemeManager.textPrimary
                                            }
                                            Icon {
                                                visible: choice.ticked
                                                name: "checkmark"
                                                size: 11
                                                color: DesignTokens.paletteSky
                                            }
                                        }
                                        background: Rectangle {
                                            color: choice.ticked ? DesignTokens.withOpacity(DesignTokens.paletteSky, 0.1)
                                                                 : "transparent"
                                        }
                                    }
                                    Divider {}
                                }
                            }
                            AbstractButton {
                                objectName: "newCategoryButton"
                                Layout.fillWidth: true
                                leftPadding: 16; rightPadding: 16; topPadding: 8; bottomPadding: 8
                                onClicked: {
                                    formModel.startNewCategory()
                                    categoryField.forceActiveFocus()
                                }
                                contentItem: RowLayout {
                                    spacing: 6
                                    Icon { name: "plus"; size: 11; color: DesignTokens.paletteSky }
                                    Text {
                                        textFormat: Text.PlainText
                                        Layout.fillWidth: true
                                        text: "New Category"
                                        font: ThemeManager.font(13, Font.Medium)
                                        color: DesignTokens.paletteSky
                                    }
                                }
                                background: Item {}
                            }
                        }
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        visible: !formModel.showsList
                        spacing: 8
                        Field {
                            id: categoryField
                            objectName: "linkCategoryField"
                            placeholderText: "New category name"
                            text: formModel.category
                            onTextEdited: formModel.category = text
                        }
                        TextButton {
                            objectName: "pickExistingButton"
                            visible: formModel.existingCategories.length > 0
                            text: "Pick existing"
                            font: ThemeManager.font(11, Font.Normal)
                            textColor: DesignTokens.paletteSky
                            onClicked: formModel.pickExistingCategory()
                        }
                    }
                }
            }
        }

        Divider {}
        RowLayout {
            id: footerRow
            Layout.fillWidth: true
            Layout.margins: 32
            TextButton {
                objectName: "linkFormCancelButton"
                text: "Cancel"
                font: ThemeManager.font(13, Font.Medium)
                textColor: ThemeManager.textSecondary
                onClicked: root.closed()
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                id: saveButton
                objectName: "linkFormSaveButton"
                text: formModel.isEditing ? "Update Link" : "Save Link"
                enabled: formModel.canSave
                leftPadding: 32; rightPadding: 32; topPadding: 9; bottomPadding: 9
                onClicked: formModel.save()
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: saveButton.text
                    font: ThemeManager.font(14, Font.Medium)
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                }
                background: Rectangle {
                    radius: 12
                    color: DesignTokens.withOpacity(DesignTokens.paletteSky, saveButton.enabled ? 1 : 0.4)
                }
            }
        }
    }
}
