import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The body every finance entry sheet shares: its width, the padded column
// of header, captions, inputs and footer, and the way out. A sheet taller
// than the window scrolls inside the popup, so its footer stays reachable.
// dismissSheet() closes without a result; a save hands its values to the
// page first and then dismisses too.
Rectangle {
    id: root

    property real sheetWidth: 380
    property alias spacing: column.spacing
    property color backgroundColor: ThemeManager.backgroundPrimary
    default property alias content: column.data
    readonly property alias flickable: flick
    // Takes the keyboard once the sheet has its size, so the form starts at
    // its top rather than scrolled to where a field was while the sheet was
    // still being laid out.
    property Item initialFocus
    property bool _focusGiven: false

    signal dismissed()

    function dismissSheet() { root.dismissed() }

    // Return in a one-line field: the footer's primary action, as a click
    // on it would be, and nothing while it is disabled.
    function submitFromReturn() {
        for (let i = 0; i < column.children.length; ++i) {
            const child = column.children[i]
            if (child instanceof EntryFooter) {
                if (child.visible && child.primaryEnabled)
                    child.primaryClicked()
                return
            }
        }
    }

    function _giveInitialFocus() {
        if (_focusGiven || !initialFocus || height <= 0)
            return
        _focusGiven = true
        flick.contentY = 0
        initialFocus.forceActiveFocus()
    }
    onHeightChanged: _giveInitialFocus()
    onInitialFocusChanged: _giveInitialFocus()
    Component.onCompleted: _giveInitialFocus()

    color: backgroundColor
    radius: DesignTokens.sheetRadius
    implicitWidth: sheetWidth
    implicitHeight: column.implicitHeight + 64

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 64
        interactive: contentHeight > height + 1
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            x: 32
            y: 32
            width: flick.width - 64
            spacing: 24
        }
    }
}
