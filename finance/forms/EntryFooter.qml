import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Cancel and the sheet's primary button, side by side and equally wide.
// While the primary button may not act it ignores clicks and dims.
RowLayout {
    id: root

    property string primaryText
    property color accent: DesignTokens.paletteIndigo
    property bool primaryEnabled: true

    signal cancelClicked()
    signal primaryClicked()

    Layout.fillWidth: true
    spacing: 16

    FilledButton {
        objectName: "cancelButton"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        text: "Cancel"
        font: ThemeManager.font(14, Font.Medium)
        textColor: ThemeManager.textSecondary
        fillColor: ThemeManager.backgroundTertiary
        onClicked: root.cancelClicked()
    }
    FilledButton {
        objectName: "primaryButton"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        text: root.primaryText
        enabled: root.primaryEnabled
        font: ThemeManager.font(14, Font.Medium)
        // Disabled reads as disabled on any theme: a muted label on the
        // neutral surface, not a dimmed accent that a light backdrop
        // makes look live.
        textColor: enabled ? "white" : ThemeManager.textMuted
        fillColor: enabled ? root.accent : ThemeManager.backgroundTertiary
        onClicked: root.primaryClicked()
    }
}
