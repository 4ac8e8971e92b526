import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The Achieved tab: every achieved goal as a row, whatever the search, chip
// or view mode, or its own empty state.
Item {
    id: root

    required property GoalsViewModel viewModel
    readonly property GoalListModel goals: viewModel.archivedGoals

    // The tab stands on the theme's solid background, not on the backdrop.
    Rectangle {
        anchors.fill: parent
        color: ThemeManager.backgroundPrimary
    }

    ListView {
        id: list
        objectName: "achievedList"
        anchors.fill: parent
        anchors.topMargin: 32
        model: root.goals
        spacing: 8
        boundsBehavior: Flickable.StopAtBounds
        delegate: ArchivedGoalRow {
            id: archivedRow
            // The row's own fields share the role names, so the roles come
            // in through the model object.
            required property var model
            objectName: "archivedRow_" + model.titleText
            x: 32
            width: list.width - 64
            titleText: model.titleText
            categoryText: model.categoryText
            goalColor: model.goalColor
            completedByText: model.completedByText
            onRestoreRequested: root.viewModel.restoreGoal(archivedRow.model.objectId)
            onDeleteRequested: root.viewModel.deletePermanently(archivedRow.model.objectId)
        }
        footer: Item { width: list.width; height: 32 }
        add: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 220 } }
        displaced: Transition { NumberAnimation { property: "y"; duration: Motion.springStandardDuration; easing: Motion.springStandard } }
    }

    ColumnLayout {
        visible: root.goals.count === 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: 80 + 32
        spacing: 24
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "trophy"
            size: 52
            color: DesignTokens.withOpacity(DesignTokens.paletteAmberAlt, 0.6)
        }
        Text {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            text: "No achieved goals yet"
            font: ThemeManager.font(20, Font.DemiBold)
            color: ThemeManager.textSecondary
        }
        Text {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            text: "Mark a goal as achieved to see it here"
            font: ThemeManager.font(13, Font.Normal)
            color: ThemeManager.textMuted
        }
    }
}
