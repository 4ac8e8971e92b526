import QtQuick
import QtQuick.Controls
import Velmora

// A multi-line notes field on the theme's tertiary surface. It scrolls its
// own text only while the text is taller than the box; until then the wheel
// passes on to the form around it, so a short note never stops the page from
// scrolling. Tab moves on to the next field, as in every TextArea.
//   NotesBox { text: model.notes; onTextChanged: model.notes = text }
Rectangle {
    id: root

    property alias text: area.text
    property alias font: area.font
    property alias placeholderText: area.placeholderText
    readonly property alias field: area

    implicitWidth: 200
    implicitHeight: 80
    radius: 8
    color: ThemeManager.backgroundTertiary

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: area.implicitHeight
        interactive: contentHeight > height + 1
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        TextArea.flickable: TextArea {
            id: area
            padding: 8
            font: ThemeManager.font(13)
            color: ThemeManager.textPrimary
            wrapMode: TextEdit.Wrap
            background: null
        }
    }

    FocusRing {
        shown: area.activeFocus
               && (area.focusReason === Qt.TabFocusReason || area.focusReason === Qt.BacktabFocusReason)
        radius: root.radius + gap + border.width
    }
}
