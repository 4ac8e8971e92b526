import QtQuick
import Velmora

// A month-bar button: a chevron on a small tile.
IconButton {
    iconSize: 14
    iconColor: ThemeManager.textSecondary
    inset: 4
    background: Rectangle {
        radius: 8
        color: ThemeManager.backgroundTertiary
    }
    FocusRing { radius: 8 }
}
