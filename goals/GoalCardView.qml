import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The tile of one goal in a grid: category, title, ring and bar, badges,
// streak and deadline on a frosted card that lifts under the pointer. It only
// draws; the eye button reports through toggleHidden when showHideToggle is
// set. Callers bind the figures from a GoalListModel row (same names).
Item {
    id: root

    // The goal the card shows; a card handed another goal shows its figures
    // without sweeping to them.
    property string goalId
    property string titleText
    property bool isHidden: false
    property bool showHideToggle: true
    property string categoryText
    property color goalColor: "#8B5CF6"
    property int priority: 2
    property string momentum: "coasting"
    property double progress: 0
    property int streak: 0
    property bool hasDeadline: false
    property int daysRemaining: 0
    property string deadlineText
    property bool isHovered: false
    // Where the eye button sends the keys it does not use (the grid's Tab
    // order).
    property Item keyTarget: null

    signal toggleHidden()

    implicitHeight: body.implicitHeight + 34

    // 0 at rest, 1 under the pointer. Every look that follows the hover
    // (tint, border, shadow, scale, the bar's glow) is drawn from this one
    // figure, so they all move together on one spring.
    property real hoverAmount: isHovered ? 1 : 0
    Behavior on hoverAmount { SpringNumberAnimation { spring: "springStandard" } }

    scale: 1 + 0.025 * hoverAmount

    // The resting shadow gives way to the coloured one; two fixed glows
    // crossfade rather than one being re-blurred on every frame.
    SoftGlow {
        anchors.fill: surface
        anchors.topMargin: 5
        anchors.bottomMargin: -5
        glowRadius: 12
        spread: 0.05
        cornerRadius: 18 + glowRadius
        color: Qt.rgba(0, 0, 0, 0.5)
        opacity: Math.max(0, 1 - root.hoverAmount)
    }
    // The hover's glow is made only while it shows: a grid builds many
    // cards and few are ever under the pointer.
    Loader {
        active: root.hoverAmount > 0
        sourceComponent: SoftGlow {
            y: 10
            width: surface.width
            height: surface.height
            glowRadius: 20
            spread: 0.05
            cornerRadius: 18 + glowRadius
            color: DesignTokens.withOpacity(root.goalColor, 0.2)
            opacity: Math.min(1, root.hoverAmount)
        }
    }

    Item {
        id: surface
        anchors.fill: parent

        // The ultra-thin material, then the goal's tint running from the
        // top-leading corner to the bottom-trailing one.
        GradientRoundedRect {
            objectName: "cardBackground"
            anchors.fill: parent
            radius: 18
            baseColor: DesignTokens.materialUltraThin
            borderWidth: 1
            fillColors: [DesignTokens.withOpacity(root.goalColor, 0.05 + 0.05 * root.hoverAmount),
                         DesignTokens.glassFillSubtle]
            borderColors: [DesignTokens.withOpacity(root.goalColor, 0.18 + 0.27 * root.hoverAmount),
                           Qt.rgba(1, 1, 1, 0.06)]
        }

        // Accent strip along the rounded top edge.
        Item {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 2
            clip: true
            Rectangle {
                width: parent.width
                height: 36
                radius: 18
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: DesignTokens.withOpacity(root.goalColor, 0.9) }
                    GradientStop { position: 1; color: DesignTokens.withOpacity(root.goalColor, 0) }
                }
            }
        }
    }

    HoverHandler {
        onHoveredChanged: root.isHovered = hovered
    }

    ColumnLayout {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 18
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 5
                CategoryTag { text: root.categoryText; color: root.goalColor }
                Text {
                    textFormat: Text.PlainText
                    objectName: "goalCardTitle"
                    Layout.fillWidth: true
                    text: root.isHidden ? "•••••••" : root.titleText
                    font: ThemeManager.font(15, Font.DemiBold)
                    color: ThemeManager.textPrimary
                    // The mask has no word breaks: wrapped it would break
                    // anywhere, so it stays on one line.
                    wrapMode: root.isHidden ? Text.NoWrap : Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            // Built only where the card offers hiding: the dashboard's cards
            // never do.
            Loader {
                Layout.alignment: Qt.AlignTop
                visible: active
                active: root.showHideToggle
                sourceComponent: GoalIconButton {
                    objectName: "hideTitleButton"
                    Keys.forwardTo: root.keyTarget ? [root.keyTarget] : []
                    symbol: root.isHidden ? "eye.slash" : "eye"
                    size: 11
                    color: ThemeManager.textMuted
                    onClicked: root.toggleHidden()
                }
            }
            AnimatedProgressRing {
                Layout.alignment: Qt.AlignTop
                subject: root.goalId
                progress: root.progress
                size: 54
                lineWidth: 5
                color: root.goalColor
                showPercentage: true
                backgroundColor: Qt.rgba(1, 1, 1, 0.06)
            }
        }

        SmallProgressBar {
            Layout.fillWidth: true
            progress: root.progress
            color: root.goalColor
            barHeight: 3
            showGlow: root.isHovered
            glowStrength: Math.min(1, Math.max(0, root.hoverAmount))
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 5
            PriorityBadge { priority: root.priority }
            MomentumBadge { momentumState: root.momentum }
            Item { Layout.fillWidth: true }
            Rectangle {
                visible: root.streak >= 1
                implicitWidth: streakRow.implicitWidth + 14
                implicitHeight: streakRow.implicitHeight + 6
                radius: height / 2
                color: DesignTokens.withOpacity(DesignTokens.paletteAmber, 0.1)
                border.width: 0.5
                border.color: DesignTokens.withOpacity(DesignTokens.paletteAmber, 0.25)
                RowLayout {
                    id: streakRow
                    anchors.centerIn: parent
                    spacing: 3
                    Icon { name: "flame.fill"; size: 10; color: DesignTokens.paletteAmber }
                    Text {
                        textFormat: Text.PlainText
                        text: root.streak + "d"
                        font: ThemeManager.font(11, Font.Bold)
                        color: DesignTokens.paletteAmber
                    }
                }
            }
        }

        RowLayout {
            visible: root.hasDeadline
            spacing: 4
            readonly property color tone: root.daysRemaining < 0 ? DesignTokens.paletteRose
                                        : root.daysRemaining > 6 ? ThemeManager.textMuted : DesignTokens.paletteAmber
            Icon {
                name: root.daysRemaining < 0 ? "exclamationmark.triangle.fill" : "calendar"
                size: 9
                color: parent.tone
            }
            Text {
                textFormat: Text.PlainText
                text: root.deadlineText
                font: ThemeManager.font(11, Font.Normal)
                color: parent.tone
            }
        }

    }
}
