import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Logs one win: emoji, title, date, an optional category (one can be made on
// the spot) and an optional note. The presenter gives the size; the sheet
// reports closed() after the close button and after saving.
Rectangle {
    id: root

    // The presenter's view model; without one the sheet makes its own.
    property AchievementsViewModel viewModel: null
    property alias emoji: form.emoji
    property alias title: form.title
    property alias date: form.date
    readonly property AddAchievementForm form: form
    property bool showEmojiPicker: false

    signal closed()

    function withAlpha(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    color: ThemeManager.backgroundPrimary
    radius: 14
    implicitWidth: 480
    implicitHeight: 600

    AchievementsViewModel { id: ownViewModel }
    readonly property AchievementsViewModel effectiveViewModel: viewModel ? viewModel : ownViewModel
    AddAchievementForm {
        id: form
        viewModel: root.effectiveViewModel
    }
    Component.onCompleted: root.effectiveViewModel.fetchAll()

    component Caption: Label {
        font.family: ThemeManager.fontFamily
        font.pixelSize: 10
        font.letterSpacing: 1.5
        color: ThemeManager.textMuted
    }
    component FieldBox: Rectangle {
        radius: 8
        color: root.withAlpha(ThemeManager.backgroundTertiary, 0.4)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 32
            Label {
                text: "New Achievement"
                font: ThemeManager.font(20, Font.DemiBold)
                color: ThemeManager.textPrimary
            }
            Item { Layout.fillWidth: true }
            IconButton {
                objectName: "closeButton"
                symbol: "xmark.circle.fill"
                iconSize: 20
                iconColor: ThemeManager.textMuted
                onClicked: root.closed()
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: DesignTokens.glassFill }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: sections.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: sections
                x: 32; y: 32
                width: scroller.width - 64
                spacing: 24

                ColumnLayout {
                    spacing: 8
                    Caption { text: "EMOJI" }
                    AbstractButton {
                        objectName: "emojiPreview"
                        implicitWidth: 56
                        implicitHeight: 56
                        onClicked: root.showEmojiPicker = !root.showEmojiPicker
                        background: Rectangle { radius: 8; color: root.withAlpha(DesignTokens.paletteViolet, 0.12) }
                        contentItem: Text {
                            textFormat: Text.PlainText
                            text: form.emoji
                            font.pixelSize: 28
                            font.family: "Noto Color Emoji"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                    FieldBox {
                        visible: root.showEmojiPicker
                        Layout.fillWidth: true
                        implicitHeight: emojiGrid.implicitHeight + 16
                        GridLayout {
                            id: emojiGrid
                            anchors.centerIn: parent
                            // Ten fixed columns of 40: the cells' 36 frames
                            // keep 4 between them, and the grid fills the
                            // sheet's width exactly.
                            columns: 10
                            columnSpacing: 0
                            rowSpacing: 6
                            Repeater {
                                model: form.emojiOptions
                                delegate: Item {
                                    id: emojiCell
                                    required property string modelData
                                    required property int index
                                    Layout.preferredWidth: 40
                                    Layout.minimumWidth: 40
                                    Layout.maximumWidth: 40
                                    implicitHeight: 36
                                    AbstractButton {
                                        objectName: "emoji_" + emojiCell.index
                                        anchors.centerIn: parent
                                        width: 36
                                        height: 36
                                        onClicked: {
                                            form.emoji = emojiCell.modelData
                                            root.showEmojiPicker = false
                                        }
                                        background: Rectangle {
                                            radius: 6
                                            color: form.emoji === emojiCell.modelData
                                                   ? root.withAlpha(DesignTokens.paletteViolet, 0.2) : "transparent"
                                        }
                                        contentItem: Text {
                                            textFormat: Text.PlainText
                                            text: emojiCell.modelData
                                            font.pixelSize: 22
                                            font.family: "Noto Color Emoji"
                                            horizontalAlignment: Text.AlignHCenter
                                            verticalAlignment: Text.AlignVCenter
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Caption { text: "ACHIEVEMENT *" }
                    TextField {
                        id: titleField
                        objectName: "achievementTitleField"
                        Layout.fillWidth: true
                        placeholderText: "What did you accomplish?"
                        placeholderTextColor: ThemeManager.textMuted
                        text: form.title
                        onTextEdited: form.title = text
                        font: ThemeManager.font(15, Font.Medium)
                        color: ThemeManager.textPrimary
                        padding: 16
                        background: FieldBox {}
                    }
                }

                ColumnLayout {
                    spacing: 8
                    Caption { text: "DATE" }
                    CompactDatePicker {
                        objectName: "achievementDate"
                        date: form.date
                        fieldColor: root.withAlpha(ThemeManager.backgroundTertiary, 0.6)
                        textColor: ThemeManager.textPrimary
                        mutedTextColor: ThemeManager.textMuted
                        popupColor: ThemeManager.backgroundElevated
                        accentColor: DesignTokens.paletteViolet
                        onDateEdited: value => form.date = value
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Caption { text: "CATEGORY" }
                    RowLayout {
                        spacing: 8
                        ComboBox {
                            id: categoryMenu
                            objectName: "categoryMenu"
                            Layout.preferredWidth: 180
                            textRole: "name"
                            valueRole: "categoryId"
                            model: [{ categoryId: "", name: "None" }].concat(root.effectiveViewModel.categoryOptions)
                            currentIndex: Math.max(0, indexOfValue(form.selectedCategoryId))
                            onActivated: index => form.selectedCategoryId = valueAt(index)
                            font: ThemeManager.font(13, Font.Medium)
                            palette.buttonText: ThemeManager.textPrimary
                            palette.text: ThemeManager.textPrimary
                            palette.window: ThemeManager.backgroundElevated
                            palette.base: ThemeManager.backgroundElevated
                            palette.highlight: DesignTokens.paletteViolet
                            palette.button: root.withAlpha(ThemeManager.backgroundTertiary, 0.6)
                            background: FieldBox { implicitHeight: 30 }
                        }
                        AbstractButton {
                            objectName: "newCategoryButton"
                            onClicked: form.showNewCategoryField = !form.showNewCategoryField
                            contentItem: RowLayout {
                                spacing: 4
                                Icon { symbol: "plus.circle"; size: 12; color: DesignTokens.paletteViolet }
                                Label {
                                    text: "New Category"
                                    font: ThemeManager.font(12, Font.Medium)
                                    color: DesignTokens.paletteViolet
                                }
                            }
                            background: Item {}
                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                        }
                    }
                    RowLayout {
                        visible: form.showNewCategoryField
                        Layout.fillWidth: true
                        TextField {
                            objectName: "newCategoryField"
                            Layout.fillWidth: true
                            placeholderText: "Category name"
                            placeholderTextColor: ThemeManager.textMuted
                            text: form.newCategoryName
                            onTextEdited: form.newCategoryName = text
                            font: ThemeManager.font(13, Font.Medium)
                            color: ThemeManager.textPrimary
                            padding: 8
                            background: FieldBox {}
                        }
                        TextButton {
                            objectName: "addCategoryButton"
                            text: "Add"
                            font: ThemeManager.font(13, Font.Medium)
                            textColor: DesignTokens.paletteViolet
                            onClicked: form.addNewCategory()
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Caption { text: "NOTES (OPTIONAL)" }
                    FieldBox {
                        Layout.fillWidth: true
                        implicitHeight: Math.max(80, notes.implicitHeight) + 16
                        TextArea {
                            id: notes
                            objectName: "achievementNotes"
                            anchors.fill: parent
                            anchors.margins: 8
                            text: form.desc
                            onTextChanged: if (text !== form.desc) form.desc = text
                            wrapMode: TextEdit.Wrap
                            font: ThemeManager.font(14, Font.Normal)
                            color: ThemeManager.textPrimary
                            background: Item {}
                        }
                    }
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: DesignTokens.glassFill }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 32
            Item { Layout.fillWidth: true }
            FilledButton {
                objectName: "saveAchievementButton"
                text: "Save Achievement"
                enabled: form.canSave
                font: ThemeManager.font(15, Font.Medium)
                textColor: "white"
                fillColor: form.canSave ? DesignTokens.paletteViolet : root.withAlpha(ThemeManager.textMuted, 0.3)
                horizontalPadding: 32
                verticalPadding: 16
                radius: 8
                onClicked: {
                    if (form.save())
                        root.closed()
                }
            }
        }
    }
}
