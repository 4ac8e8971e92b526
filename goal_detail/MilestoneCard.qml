import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One check-in schedule on the goal page: its frequency (or title), how many
// steps are done, and, expanded, its steps and an "Add Step" button. The card
// changes nothing itself; every action goes back to the page.
Rectangle {
    id: root

    property string milestoneId
    property string label
    property string title
    property bool isCompleted: false
    property string countText: "0/0"
    property real progress: 0
    property bool isExpanded: false
    property var steps: []
    property color goalColor: "#8B5CF6"

    // A done milestone's label is struck through.
    readonly property font struckFont: {
        const face = ThemeManager.font(14, Font.Medium)
        face.strikeout = true
        return face
    }

    signal toggleExpandRequested()
    signal tapped()
    signal toggleStepRequested(string stepId)
    signal deleteStepRequested(string stepId)
    signal addStepRequested()
    signal deleteRequested()

    implicitHeight: column.implicitHeight
    Behavior on implicitHeight {
        NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard }
    }
    radius: 12
    color: ThemeManager.backgroundSecondary
    border.width: 1
    border.color: isCompleted ? Qt.rgba(goalColor.r, goalColor.g, goalColor.b, 0.2) : DesignTokens.glassFill
    clip: true

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        // The header: a click anywhere but its two buttons opens the frequency sheet.
        Item {
            objectName: "milestoneHeader"
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 32

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.tapped()
            }

            RowLayout {
                id: header
                anchors.fill: parent
                anchors.margins: 16
                spacing: 8

                IconButton {
                    objectName: "expandButton"
                    Layout.preferredWidth: 16
                    symbol: root.isExpanded ? "chevron.down" : "chevron.right"
                    iconSize: 11
                    iconColor: ThemeManager.textMuted
                    font.weight: Font.DemiBold
                    Accessible.name: root.isExpanded ? "Collapse" : "Expand"
                    onClicked: root.toggleExpandRequested()
                }
                Icon { symbol: "circle.dotted"; size: 16; color: ThemeManager.textMuted }
                // The theme's shared faces: a face of its own per card would
                // be resolved to its glyphs anew for every card.
                Text {
                    objectName: "milestoneLabel"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 20
                    textFormat: Text.PlainText
                    text: root.label
                    font: root.isCompleted ? root.struckFont : ThemeManager.font(14, Font.Medium)
                    color: root.isCompleted ? ThemeManager.textSecondary : ThemeManager.textPrimary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    objectName: "milestoneCount"
                    Layout.leftMargin: 8
                    textFormat: Text.PlainText
                    text: root.countText
                    font: ThemeManager.font(11, Font.Medium)
                    color: ThemeManager.textMuted
                }
                SmallProgressBar {
                    Layout.preferredWidth: 60
                    Layout.preferredHeight: 4
                    progress: root.progress
                    color: root.goalColor
                    barHeight: 4
                    showGlow: false
                }
                IconButton {
                    objectName: "deleteMilestone"
                    symbol: "trash"
                    iconSize: 11
                    iconColor: Qt.rgba(DesignTokens.paletteCrimson.r, DesignTokens.paletteCrimson.g,
                                       DesignTokens.paletteCrimson.b, 0.7)
                    circleColor: Qt.rgba(DesignTokens.paletteCrimson.r, DesignTokens.paletteCrimson.g,
                                         DesignTokens.paletteCrimson.b, 0.08)
                    inset: 5
                    Accessible.name: "Delete milestone"
                    onClicked: root.confirmDelete()
                }
            }
        }

        // The steps and "Add Step" are built when the card opens: a page
        // of closed cards then builds only their headers.
        Loader {
            objectName: "stepsLoader"
            visible: root.isExpanded
            active: root.isExpanded
            Layout.fillWidth: true
            Layout.bottomMargin: root.isExpanded ? 8 : 0
            sourceComponent: ColumnLayout {
                spacing: 2

                Repeater {
                    model: root.steps
                    delegate: StepRowView {
                        required property var modelData
                        required property int index
                        objectName: "stepRow_" + index
                        Layout.fillWidth: true
                        stepId: modelData.stepId
                        title: modelData.title
                        isCompleted: modelData.isCompleted
                        priority: modelData.priority
                        goalColor: root.goalColor
                        onToggleRequested: root.toggleStepRequested(stepId)
                        onDeleteRequested: root.deleteStepRequested(stepId)
                    }
                }

                AbstractButton {
                    id: addStep
                    objectName: "addStepButton"
                    Layout.leftMargin: 40
                    topPadding: 4
                    bottomPadding: 4
                    hoverEnabled: true
                    onClicked: root.addStepRequested()
                    contentItem: RowLayout {
                        spacing: 6
                        Icon {
                            symbol: "plus"
                            size: 11
                            color: Qt.rgba(root.goalColor.r, root.goalColor.g, root.goalColor.b, addStep.hovered ? 1 : 0.7)
                        }
                        Label {
                            text: "Add Step"
                            font: ThemeManager.font(12, Font.Medium)
                            color: Qt.rgba(root.goalColor.r, root.goalColor.g, root.goalColor.b, addStep.hovered ? 1 : 0.7)
                        }
                    }
                    background: Item {}
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }
    }

    // The confirmation is made the first time it is asked for: a page of
    // many cards would otherwise build a popup per card before its first frame.
    property ConfirmationPopup deleteConfirm: null
    function confirmDelete() {
        if (!deleteConfirm)
            deleteConfirm = deleteConfirmMaker.createObject(root)
        deleteConfirm.open()
    }
    Component {
        id: deleteConfirmMaker
        ConfirmationPopup {
            objectName: "deleteMilestoneConfirm"
            title: "Delete \"" + (root.title.length > 0 ? root.title : "Untitled Milestone") + "\"?"
            message: "This will also delete all steps inside this effort."
            confirmText: "Delete Milestone"
            onConfirmed: root.deleteRequested()
        }
    }
}
