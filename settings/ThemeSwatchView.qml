import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Velmora

// A miniature of one colour theme: its backgrounds stacked, its accent as a
// dot; the Custom theme shows a rainbow until it is chosen, then the theme
// derived from its base colour.
AbstractButton {
    id: root

    required property string theme
    property bool isSelected: false
    property color customColor: "transparent"
    property bool hasCustomColor: false

    readonly property bool isCustom: theme === "Custom"
    readonly property var definition: isCustom
        ? ThemeState.deriveCustomTheme(hasCustomColor ? ThemeState.hexString(customColor) : ThemeManager.customBaseHex)
        : ThemeState.definitionOf(theme)
    readonly property color accent: ThemeState.accentColorOf(theme)

    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    hoverEnabled: true
    Accessible.name: theme
    padding: 0

    background: null
    contentItem: Column {
        spacing: 8

        Item {
            id: tile
            width: 72
            height: 56
            scale: root.hovered ? 1.05 : 1
            Behavior on scale { NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy } }

            Item {
                anchors.fill: parent
                visible: !root.isCustom || root.hasCustomColor
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: ThemeManager.colorFromHex(root.definition.backgroundPrimary)
                }
                Rectangle {
                    width: 52; height: 28; radius: 6
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: 4
                    color: ThemeManager.colorFromHex(root.definition.backgroundSecondary)
                }
                Rectangle {
                    width: 38; height: 16; radius: 5
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: -4
                    color: ThemeManager.colorFromHex(root.definition.backgroundTertiary)
                }
                SoftGlow {
                    x: 36 + 22 - 5 - glowRadius
                    y: 28 + 16 - 5 - glowRadius
                    width: 10 + 2 * glowRadius
                    height: 10 + 2 * glowRadius
                    glowRadius: root.isCustom ? 5 : 4
                    cornerRadius: 5 + glowRadius
                    color: DesignTokens.withOpacity(root.isCustom ? root.customColor : root.accent, root.isCustom ? 0.8 : 0.6)
                }
                Rectangle {
                    x: 36 + 22 - 5
                    y: 28 + 16 - 5
                    width: 10; height: 10; radius: 5
                    color: root.isCustom ? root.customColor : root.accent
                }
            }

            // The rainbow and its palette: only the Custom swatch has them,
            // so the other nineteen make none of their shapes.
            Loader {
                anchors.fill: parent
                active: root.isCustom
                visible: root.isCustom && !root.hasCustomColor
                sourceComponent: Item {
                    Item {
                        anchors.fill: parent
                        opacity: 0.85
                        Shape {
                            anchors.fill: parent
                            layer.enabled: true
                            layer.samples: 4
                            ShapePath {
                                strokeWidth: -1
                                strokeColor: "transparent"
                                fillGradient: ConicalGradient {
                                    centerX: 36; centerY: 28; angle: 0
                                    GradientStop { position: 0.0; color: "red" }
                                    GradientStop { position: 1 / 7; color: "orange" }
                                    GradientStop { position: 2 / 7; color: "yellow" }
                                    GradientStop { position: 3 / 7; color: "green" }
                                    GradientStop { position: 4 / 7; color: "cyan" }
                                    GradientStop { position: 5 / 7; color: "blue" }
                                    GradientStop { position: 6 / 7; color: "purple" }
                                    GradientStop { position: 1.0; color: "red" }
                                }
                                startX: 12; startY: 0
                                PathLine { x: 60; y: 0 }
                                PathArc { x: 72; y: 12; radiusX: 12; radiusY: 12 }
                                PathLine { x: 72; y: 44 }
                                PathArc { x: 60; y: 56; radiusX: 12; radiusY: 12 }
                                PathLine { x: 12; y: 56 }
                                PathArc { x: 0; y: 44; radiusX: 12; radiusY: 12 }
                                PathLine { x: 0; y: 12 }
                                PathArc { x: 12; y: 0; radiusX: 12; radiusY: 12 }
                            }
                        }
                    }
                    Icon {
                        anchors.centerIn: parent
                        symbol: "paintpalette.fill"
                        size: 18
                        color: Qt.rgba(1, 1, 1, 0.9)
                    }
                }
            }

            // The chosen swatch's ring and tick, made for that one alone.
            Loader {
                anchors.fill: parent
                active: root.isSelected
                sourceComponent: Item {
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        color: "transparent"
                        border.width: 2
                        border.color: root.accent
                    }
                    Rectangle {
                        x: parent.width - width / 2 - 4
                        y: -width / 2 + 4
                        width: 16; height: 16; radius: 8
                        color: ThemeManager.colorFromHex(root.definition.backgroundPrimary)
                        Icon {
                            anchors.centerIn: parent
                            symbol: "checkmark.circle.fill"
                            size: 14
                            color: root.accent
                        }
                    }
                }
            }
            FocusRing { target: tile; shown: root.visualFocus; radius: 14 }
        }

        Text {
            textFormat: Text.PlainText
            width: 72
            horizontalAlignment: Text.AlignHCenter
            text: root.theme
            font: ThemeManager.font(11, Font.Medium)
            color: root.isSelected ? root.accent : ThemeManager.textSecondary
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
