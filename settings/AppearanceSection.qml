import QtQuick
import QtQuick.Controls
import Velmora

// The colour theme (20 presets and a custom colour) and the font of all text.
Column {
    id: root

    readonly property bool customCurrent: ThemeManager.currentTheme === "Custom"

    // A swatch or a font card is about to be applied: the page keeps it where
    // it is on screen while everything is laid out again.
    signal choosing(Item chosen)

    spacing: 24

    Column {
        width: parent.width
        spacing: 8

        ChoiceHeader {
            objectName: "themeHeader"
            width: parent.width
            title: "Color Theme"
            valueName: ThemeManager.currentTheme
        }
        Text {
            textFormat: Text.PlainText
            text: 20 + " presets + custom colour"
            font: ThemeManager.font(11, Font.Normal)
            color: ThemeManager.textMuted
        }
        HorizontalScrollRow {
            objectName: "themeSwatchRow"
            width: parent.width
            height: swatches.height
            fadeColor: "transparent"
            Row {
                id: swatches
                topPadding: 10
                bottomPadding: 4
                leftPadding: 6
                rightPadding: 6
                spacing: 16
                Repeater {
                    model: ThemeManager.themeNames
                    delegate: ThemeSwatchView {
                        id: swatch
                        required property string modelData
                        objectName: "themeSwatch_" + modelData
                        theme: modelData
                        isSelected: ThemeManager.currentTheme === modelData
                        hasCustomColor: root.customCurrent
                        customColor: root.customCurrent ? ThemeManager.colorFromHex(ThemeManager.customBaseHex) : "transparent"
                        // The choice rebuilds the window, this swatch included: apply it
                        // once the click is done.
                        onClicked: {
                            root.choosing(swatch)
                            Qt.callLater(ThemeManager.setCurrentTheme, modelData)
                        }
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: root.customCurrent ? colorRow.implicitHeight : 0
            clip: true
            Behavior on height { NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard } }
            CustomColorRow {
                id: colorRow
                objectName: "customColorRow"
                width: parent.width
                height: implicitHeight
                y: root.customCurrent ? 0 : -height
                opacity: root.customCurrent ? 1 : 0
                visible: opacity > 0
                Behavior on y { NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard } }
                Behavior on opacity { NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard } }
            }
        }
    }

    Rectangle {
        width: parent.width
        height: 1
        color: DesignTokens.glassFill
    }

    Column {
        width: parent.width
        spacing: 8

        ChoiceHeader {
            objectName: "fontHeader"
            width: parent.width
            title: "Font Style"
            valueName: ThemeManager.currentFont
        }
        Text {
            textFormat: Text.PlainText
            text: "Changes all text throughout the app"
            font: ThemeManager.font(11, Font.Normal)
            color: ThemeManager.textMuted
        }
        HorizontalScrollRow {
            objectName: "fontCardRow"
            width: parent.width
            height: cards.height
            fadeColor: "transparent"
            Row {
                id: cards
                topPadding: 6
                bottomPadding: 6
                leftPadding: 4
                rightPadding: 4
                spacing: 8
                Repeater {
                    model: ThemeManager.fontNames
                    delegate: FontOptionCard {
                        id: fontCard
                        required property string modelData
                        objectName: "fontCard_" + modelData
                        option: modelData
                        isSelected: ThemeManager.currentFont === modelData
                        onClicked: {
                            root.choosing(fontCard)
                            ThemeManager.setCurrentFont(modelData)
                        }
                    }
                }
            }
        }
    }
}
