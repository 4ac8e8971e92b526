import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A goal with a deadline: title, priority, category, the time left (which
// follows the page's one-second clock, and alone redraws with it) and its
// progress as a bar and a ring. Hovering lifts it a little.
Item {
    id: card

    required property string title
    required property int priority
    required property string category
    required property color goalColor
    required property real progress
    required property real deadlineMsecs
    property color urgencyColor: DesignTokens.paletteCyan
    property DeadlinesViewModel viewModel
    readonly property bool isHovered: hover.hovered

    implicitHeight: body.implicitHeight + 32
    scale: isHovered ? 1.01 : 1.0
    Behavior on scale { NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard } }

    HoverHandler { id: hover }

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: ThemeManager.backgroundSecondary
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: DesignTokens.withOpacity(card.urgencyColor, card.isHovered ? 0.06 : 0.02)
            border.width: 1
            border.color: DesignTokens.withOpacity(card.urgencyColor, card.isHovered ? 0.3 : 0.1)
            Behavior on color { ColorAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard } }
            Behavior on border.color { ColorAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard } }
        }
    }

    RowLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        Rectangle { Layout.preferredWidth: 3; Layout.preferredHeight: 60; radius: 2; color: card.urgencyColor }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                Text {
                    textFormat: Text.PlainText
                    objectName: "deadlineGoalTitle"
                    Layout.fillWidth: true
                    text: card.title
                    elide: Text.ElideRight
                    font: ThemeManager.font(14, Font.Medium)
                    color: ThemeManager.textPrimary
                }
                PriorityBadge { priority: card.priority }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                CategoryTag { text: card.category; color: card.goalColor }
                Item { Layout.fillWidth: true }
                Text {
                    textFormat: Text.PlainText
                    objectName: "timeLeftText"
                    text: card.viewModel ? card.viewModel.timeLeftText(card.deadlineMsecs, card.viewModel.nowMsecs) : ""
                    font: ThemeManager.font(13, Font.Bold)
                    color: card.urgencyColor
                }
            }
            SmallProgressBar {
                Layout.fillWidth: true
                Layout.preferredHeight: 4
                progress: card.progress
                color: card.goalColor
                barHeight: 4
                showGlow: false
            }
        }
        AnimatedProgressRing {
            progress: card.progress
            size: 52
            lineWidth: 5
            color: card.goalColor
            showPercentage: true
            backgroundColor: Qt.rgba(1, 1, 1, 0.06)
        }
    }
}
