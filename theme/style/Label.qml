import QtQuick
import QtQuick.Templates as T
import Velmora

// Text in the theme's font and primary text colour, shown as typed: a label
// never reads its text as markup, so a title from the store cannot turn bold,
// link somewhere or load an image.
T.Label {
    id: control

    textFormat: Text.PlainText
    color: ThemeManager.textPrimary
    linkColor: ThemeManager.accentColor
    font: ThemeManager.font(13)
}
