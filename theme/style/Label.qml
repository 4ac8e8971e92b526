import QtQuick
import QtQuick.Templates as T
import Velmora

// Text in the theme's font and primary text colour.
T.Label {
    id: control

    color: ThemeManager.textPrimary
    linkColor: ThemeManager.accentColor
    font: ThemeManager.font(13)
}
