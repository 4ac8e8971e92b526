import QtQuick
import Velmora

// Export of goals and progress, and the reset of goal data.
Column {
    id: root

    required property SettingsViewModel viewModel
    signal resetRequested()

    spacing: 8

    SettingsActionRow {
        objectName: "exportRow"
        width: parent.width
        symbol: "square.and.arrow.up"
        tint: DesignTokens.paletteCyan
        text: "Export Progress Report"
        subtitle: "Save goals, milestones and steps as a Markdown file"
        onClicked: root.viewModel.exportMarkdown()
    }
    SettingsActionRow {
        objectName: "resetRow"
        width: parent.width
        symbol: "trash"
        tint: DesignTokens.paletteCrimson
        text: "Reset All Data"
        subtitle: "Permanently delete all goals and logs"
        onClicked: root.resetRequested()
    }
}
