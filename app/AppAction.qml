import QtQuick.Controls

// A menu action that also tells the menu how to print its shortcut.
Action {
    property string shortcutText
}
