import QtQuick
import Velmora

// Version information.
Column {
    spacing: 8

    SettingsInfoRow { width: parent.width; label: "Version"; value: "1.0.0" }
    SettingsInfoRow { width: parent.width; label: "Build"; value: "2026.1" }
    SettingsInfoRow { width: parent.width; label: "Platform"; value: "Linux desktop" }
}
