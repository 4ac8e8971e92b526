import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A milestone due on the selected day: its goal, its title, its check-in
// frequency and, expanded, its steps with the day's ticks and notes.
Rectangle {
    id: card

    required property string key
    required property string goalTitle
    required property string milestoneTitle
    required property color goalColor
    required property string frequencyLabel
    required property string frequencyIcon
    required property string frequencyColor
    required property var steps
    required property CalendarViewModel viewModel

    property bool isExpanded: true
    readonly property color tint: goalColor
    // Cards are built only while in view: one scrolled out and back is as
    // open or closed as the user left it.
    Component.onCompleted: viewModel.rowStates.restore(key, card)
    Component.onDestruction: if (viewModel) viewModel.rowStates.keep(key, card, ["isExpanded"])
    // Only the user's own opening and closing moves with the spring: a card
    // made as it scrolls into view takes its height at once, or the list
    // would slide under the wheel while it grows.
    property bool animatesHeight: false

    // Closed, the card is its header alone, known at once: a card made
    // closed as it scrolls into view must not first take its open height,
    // or the list places it for one height and then finds another.
    implicitHeight: isExpanded ? column.implicitHeight : header.implicitHeight + 32
    radius: 12
    color: ThemeManager.backgroundSecondary
    border.width: 1
    border.color: DesignTokens.withOpacity(tint, 0.2)
    clip: true
    Behavior on implicitHeight {
        enabled: card.animatesHeight
        NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        RowLayout {
            id: header
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8
            Rectangle { width: 10; height: 10; radius: 5; color: card.tint }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: card.goalTitle
                    elide: Text.ElideRight
                    font: ThemeManager.font(11, Font.Medium)
                    color: card.tint
                }
                Label {
                    objectName: "milestoneTitle"
                    Layout.fillWidth: true
                    text: card.milestoneTitle
                    elide: Text.ElideRight
                    font: ThemeManager.font(14, Font.Medium)
                    color: ThemeManager.textPrimary
                }
            }
            Rectangle {
                objectName: "frequencyBadge"
                visible: card.frequencyLabel.length > 0
                implicitWidth: badgeRow.implicitWidth + 14
                implicitHeight: badgeRow.implicitHeight + 6
                radius: height / 2
                color: card.frequencyLabel.length > 0 ? DesignTokens.withOpacity(ThemeManager.colorFromHex(card.frequencyColor), 0.12)
                                                      : "transparent"
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 3
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: card.frequencyIcon
                        size: 10
                        color: card.frequencyColor
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.frequencyLabel
                        font: ThemeManager.font(10, Font.Medium)
                        color: card.frequencyColor
                    }
                }
            }
            IconButton {
                objectName: "milestoneExpandButton"
                symbol: card.isExpanded ? "chevron.up" : "chevron.down"
                iconSize: 11
                iconColor: ThemeManager.textMuted
                Accessible.name: card.isExpanded ? "Hide steps" : "Show steps"
                onClicked: {
                    card.animatesHeight = true
                    card.isExpanded = !card.isExpanded
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.preferredHeight: 1
            visible: card.isExpanded
            color: Qt.rgba(1, 1, 1, 0.08)
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            visible: card.isExpanded && card.steps.length > 0
            spacing: 2
            Repeater {
                // Rows are made afresh when the card collapses or the day
                // changes, as the day's ticks and notes belong to them.
                model: card.isExpanded ? card.steps : []
                delegate: CalendarStepRow {
                    required property int index
                    objectName: "stepRow_" + index
                    Layout.fillWidth: true
                    goalColor: card.tint
                    viewModel: card.viewModel
                }
            }
        }
        Label {
            Layout.margins: 16
            visible: card.isExpanded && card.steps.length === 0
            text: "No steps defined"
            font: ThemeManager.font(12, Font.Normal)
            color: ThemeManager.textMuted
        }
    }
}
