import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The one-line input of the entry sheets: no border of its own on the
// tertiary surface; the style's focus ring shows where the keyboard is.
// Return does what the sheet's primary button does, while it is enabled.
TextField {
    id: control

    // The corner of its surface; a few larger fields round it more.
    property real surfaceRadius: 8

    onAccepted: {
        for (let p = parent; p; p = p.parent) {
            if (typeof p.submitFromReturn === "function") {
                p.submitFromReturn()
                return
            }
        }
    }
    Layout.fillWidth: true
    font: ThemeManager.font(14)
    color: ThemeManager.textPrimary
    placeholderTextColor: ThemeManager.textMuted
    padding: 8
    leftPadding: 8
    rightPadding: 8
    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 34
        radius: control.surfaceRadius
        color: ThemeManager.backgroundTertiary
    }
}
