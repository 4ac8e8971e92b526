import QtQuick
import QtQuick.Window
import Velmora

// Every shared component on one page, for the gallery test and pictures.
Window {
    id: window
    width: 1400
    height: 900
    visible: true
    color: "black"
    title: "Velmora components"

    AuroraBackground {
        objectName: "aurora"
        anchors.fill: parent
    }

    Column {
        x: 32
        y: 28
        spacing: 22
        width: parent.width - 64

        Text {
            textFormat: Text.PlainText
            text: "Theme " + ThemeManager.currentTheme + " · " + ThemeManager.currentFont
            font: ThemeManager.font(22, Font.Bold)
            color: ThemeManager.textPrimary
        }

        Row {
            spacing: 16
            Repeater {
                model: [
                    { title: "Active Goals", value: "7", subtitle: "2 due this week", icon: "target", color: DesignTokens.paletteIndigo },
                    { title: "Day Streak", value: "12", subtitle: null, icon: "flame.fill", color: DesignTokens.paletteAmber },
                    { title: "Wins Logged", value: "31", subtitle: "this month", icon: "trophy.fill", color: DesignTokens.paletteViolet },
                    { title: "Steps Done", value: "86%", subtitle: "of this week", icon: "checkmark.seal.fill", color: DesignTokens.paletteEmerald }
                ]
                delegate: StatCard {
                    required property var modelData
                    required property int index
                    width: 230
                    title: modelData.title
                    value: modelData.value
                    subtitle: modelData.subtitle
                    icon: modelData.icon
                    color: modelData.color
                }
            }
        }

        Row {
            spacing: 28
            Repeater {
                model: [0, 0.021, 0.29, 0.75, 0.999, 1.3]
                delegate: AnimatedProgressRing {
                    required property var modelData
                    objectName: "ring" + modelData
                    progress: modelData
                    size: 64
                    lineWidth: 6
                    color: DesignTokens.paletteCyan
                    showPercentage: true
                }
            }
            AnimatedProgressRing {
                progress: 0.62
                size: 120
                lineWidth: 10
                color: DesignTokens.paletteViolet
                showPercentage: true
            }
            AnimatedProgressRing {
                progress: 0.4
                size: 54
                lineWidth: 5
                color: DesignTokens.paletteRose
                showPercentage: false
            }
        }

        Row {
            spacing: 24
            PremiumGlassModifier {
                id: glass
                width: 420
                height: 150
                cornerRadius: 18
                intensity: 1
                accentColor: DesignTokens.paletteIndigo
                Column {
                    anchors.fill: parent
                    anchors.margins: 18
                    spacing: 10
                    Text { textFormat: Text.PlainText; text: "Run a half marathon"; font: ThemeManager.font(16, Font.DemiBold); color: ThemeManager.textPrimary }
                    Row {
                        spacing: 6
                        CategoryTag { text: "Health"; color: DesignTokens.paletteEmerald }
                        PriorityBadge { priority: 3 }
                        PriorityBadge { priority: 2 }
                        PriorityBadge { priority: 1 }
                    }
                    Row {
                        spacing: 6
                        MomentumBadge { state: "accelerating" }
                        MomentumBadge { objectName: "coastingBadge"; momentumState: "coasting" }
                        MomentumBadge { momentumState: "stalling" }
                    }
                    SmallProgressBar { objectName: "glowingBar"; width: 380; progress: 0.5; color: DesignTokens.paletteIndigo; barHeight: 4; showGlow: true }
                    SmallProgressBar { objectName: "barFromFifth"; width: 380; progress: 0.2; color: DesignTokens.paletteEmerald; barHeight: 3; showGlow: false }
                    SmallProgressBar { objectName: "barFromZero"; width: 380; progress: 0; color: DesignTokens.paletteRose; barHeight: 3; showGlow: false }
                }
                // A full-bleed band: the surface cuts it along its rounded corners.
                Rectangle { objectName: "glassBand"; width: parent.width; height: 10; color: DesignTokens.paletteIndigo }
            }
            StatCard {
                id: liveStat
                objectName: "liveStat"
                width: 180
                title: "Live value"
                value: "4"
                icon: "bolt.fill"
                color: DesignTokens.paletteSky
                index: 3
            }
            PressEffectModifier {
                objectName: "press"
                width: 200
                height: 150
                PremiumGlassModifier {
                    anchors.fill: parent
                    cornerRadius: 18
                    intensity: 0.6
                    accentColor: DesignTokens.paletteOrange
                    MouseArea {
                        objectName: "insidePress"
                        property int clicks: 0
                        anchors.fill: parent
                        onClicked: clicks += 1
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: "Press me"
                        font: ThemeManager.font(14, Font.Medium)
                        color: ThemeManager.textSecondary
                    }
                }
            }
            Item {
                width: 300
                height: 150
                FlowLayout {
                    id: flow
                    objectName: "flow"
                    width: 300
                    spacing: 8
                    Repeater {
                        model: ["Cash", "Debit", "Credit card", "Groceries", "Transport", "Dining out", "Health", "Subscriptions"]
                        delegate: CategoryTag {
                            required property var modelData
                            text: modelData
                            color: DesignTokens.paletteSky
                        }
                    }
                }
            }
        }

        Flow {
            width: parent.width
            spacing: 10
            Repeater {
                model: ThemeManager.themeNames
                delegate: Column {
                    required property var modelData
                    spacing: 3
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 26; height: 26; radius: 13
                        color: ThemeManager.accentColorOf(modelData)
                        border.width: modelData === ThemeManager.currentTheme ? 2 : 0
                        border.color: "white"
                    }
                    Text { textFormat: Text.PlainText; text: modelData; font: ThemeManager.font(9); color: ThemeManager.textMuted }
                }
            }
        }

        Flow {
            width: parent.width
            spacing: 12
            Repeater {
                model: ["square.grid.2x2.fill", "target", "clock.badge.exclamationmark.fill", "trophy.fill",
                        "book.closed.fill", "creditcard.fill", "calendar", "link", "gearshape.fill",
                        "flame.fill", "wind", "tortoise.fill", "arrow.up", "minus", "arrow.down",
                        "eye", "eye.slash", "trash", "plus", "checkmark.circle.fill", "xmark.circle.fill",
                        "magnifyingglass", "dollarsign.circle.fill", "tag.fill", "star.fill", "bolt.fill"]
                delegate: Icon {
                    required property var modelData
                    symbol: modelData
                    size: 20
                    color: ThemeManager.textSecondary
                }
            }
        }

        Flow {
            width: parent.width
            spacing: 18
            Repeater {
                model: ThemeManager.fontNames
                delegate: Text {
                    textFormat: Text.PlainText
                    required property var modelData
                    text: modelData + " 123 😀"
                    font: ThemeState.fontOf(modelData, 17)
                    color: ThemeManager.textPrimary
                }
            }
        }
    }

    // Clicks reach what lies under the confetti.
    MouseArea {
        objectName: "underConfetti"
        property int clicks: 0
        x: window.width - 140
        y: 20
        width: 120
        height: 60
        onClicked: clicks += 1
    }

    ConfettiView {
        objectName: "confetti"
        anchors.fill: parent
    }
}
