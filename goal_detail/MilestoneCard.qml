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

    // The height of every card while closed; an open one is taller.
    readonly property real closedHeight: header.height
    implicitHeight: header.height + (root.isExpanded ? stepsLoader.height + 8 : 0)
    Behavior on implicitHeight {
        NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard }
    }
    radius: 12
    color: ThemeManager.backgroundSecondary
    border.width: 1
    border.color: isCompleted ? Qt.rgba(goalColor.r, goalColor.g, goalColor.b, 0.2) : DesignTokens.glassFill
    clip: true

    // The header's parts are placed by hand rather than by a row layout: a
    // page holds many cards, and each layout attachment costs. The label
    // takes what the fixed parts leave, and every part sits centred on the
    // tallest one, on whole pixels.
    Item {
        id: header
        objectName: "milestoneHeader"
        width: parent.width
        height: rowHeight + 32

        readonly property real rowHeight: Math.max(expandButton.implicitHeight, statusIcon.implicitHeight,
                                                   milestoneLabel.implicitHeight, milestoneCount.implicitHeight,
                                                   progressBar.implicitHeight, deleteButton.implicitHeight)
        function centred(h) { return 16 + Math.round((rowHeight - h) / 2) }

        // A click anywhere but its two buttons opens the frequency sheet.
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.tapped()
        }

        IconButton {
            id: expandButton
            objectName: "expandButton"
            x: 16
            y: header.centred(height)
            width: 16
            symbol: root.isExpanded ? "chevron.down" : "chevron.right"
            iconSize: 11
            iconColor: ThemeManager.textMuted
            Accessible.name: root.isExpanded ? "Collapse" : "Expand"
            onClicked: root.toggleExpandRequested()
        }
        Icon {
            id: statusIcon
            x: 40
            y: header.centred(height)
            symbol: "circle.dotted"
            size: 16
            color: ThemeManager.textMuted
        }
        // The theme's shared faces: a face of its own per card would
        // be resolved to its glyphs anew for every card.
        Text {
            id: milestoneLabel
            objectName: "milestoneLabel"
            x: 64
            y: header.centred(height)
            width: Math.max(20, milestoneCount.x - 16 - x)
            textFormat: Text.PlainText
            text: root.label
            font: root.isCompleted ? root.struckFont : ThemeManager.font(14, Font.Medium)
            color: root.isCompleted ? ThemeManager.textSecondary : ThemeManager.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            id: milestoneCount
            objectName: "milestoneCount"
            x: progressBar.x - 8 - width
            y: header.centred(height)
            width: Math.ceil(implicitWidth)
            textFormat: Text.PlainText
            text: root.countText
            font: ThemeManager.font(11, Font.Medium)
            color: ThemeManager.textMuted
        }
        SmallProgressBar {
            id: progressBar
            x: deleteButton.x - 8 - width
            y: header.centred(height)
            width: 60
            progress: root.progress
            color: root.goalColor
            barHeight: 4
            showGlow: false
        }
        IconButton {
            id: deleteButton
            objectName: "deleteMilestone"
            x: header.width - 16 - width
            y: header.centred(height)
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

    // The steps and "Add Step" are built when the card opens: a page
    // of closed cards then builds only their headers.
    Loader {
        id: stepsLoader
        objectName: "stepsLoader"
        y: header.height
        width: parent.width
        visible: root.isExpanded
        active: root.isExpanded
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
                    Text {
                        textFormat: Text.PlainText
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
