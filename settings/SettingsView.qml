import QtQuick
import QtQuick.Controls
import Velmora

// The settings page: profile, notifications, data, appearance, finance and
// about, each a card that writes its setting the moment it changes. Every
// rule lives in SettingsViewModel; this file lays out and binds.
Item {
    id: root
    // Its background hides the window's backdrop wholly (the window keeps
    // such a page as one picture while it rests).
    readonly property bool coversBackdrop: ThemeManager.backgroundPrimary.a === 1

    readonly property SettingsViewModel viewModel: settingsModel

    SettingsViewModel {
        id: settingsModel
        objectName: "settingsViewModel"
    }

    // The theme this page was built for; a page of an earlier theme, still
    // being torn down, no longer speaks for the scroll position.
    property string builtForTheme
    property real _scrollToRestore: -1

    Component.onCompleted: {
        builtForTheme = ThemeManager.themeIdentity
        settingsModel.loadReminderTimesOnAppear()
        _scrollToRestore = settingsModel.scrollToRestore(builtForTheme)
        settingsModel.rememberScroll(builtForTheme, Math.max(0, _scrollToRestore))
        // Built for a theme just chosen: the swatch it was chosen with shows
        // where it was, else the page opens where the last one was scrolled.
        const chosen = settingsModel.takeChosen(builtForTheme)
        if (chosen.name) {
            _awaited = chosen.name
            _awaitedSideways = chosen.sideways
            _heldAt = chosen.offset
        }
        _restoreScroll()
        _keepHeld()
    }

    // What the user has just chosen (a theme swatch, a font card) stays where
    // it is on screen while the page is laid out again, as far as the page
    // can scroll: a font changes the height of all text above it, and a
    // theme builds the page afresh. Held until the page is scrolled or the
    // pointer pressed.
    property Item _held: null
    property real _heldAt: 0
    // The swatch to hold once the rebuilt page has made it, and how far its
    // row was turned.
    property string _awaited
    property real _awaitedSideways: 0
    property real _heldForHeight: -1
    property bool _pinning: false

    function holdInPlace(item) {
        const at = _yInContent(item) - flick.contentY
        const row = _rowOf(item)
        settingsModel.rememberChosen(builtForTheme, item.objectName, at, row ? row.contentX : 0)
        _scrollToRestore = -1
        _hold(item, at)
    }

    function _hold(item, at) {
        _awaited = ""
        _held = item
        _heldAt = at
        _keepHeld()
    }

    function _keepHeld() {
        if (_awaited.length > 0) {
            const made = _named(column, _awaited)
            if (!made)
                return
            const row = _rowOf(made)
            if (row)
                row.jumpTo(_awaitedSideways)
            _scrollToRestore = -1
            _hold(made, _heldAt)
            return
        }
        if (!_held)
            return
        const reachable = Math.max(0, flick.contentHeight - flick.height)
        _pinning = true
        flick.contentY = Math.max(0, Math.min(_yInContent(_held) - _heldAt, reachable))
        _pinning = false
        _heldForHeight = flick.contentHeight
    }

    // Laid-out position only: the sections' rise-in offsets are left out, as
    // they pass.
    function _yInContent(item) {
        let y = 0
        for (let i = item; i && i !== flick.contentItem; i = i.parent)
            y += i.y
        return y
    }

    // The sideways row a swatch or card sits in.
    function _rowOf(item) {
        for (let i = item.parent; i && i !== column; i = i.parent) {
            if (typeof i.jumpTo === "function")
                return i
        }
        return null
    }

    function _named(item, name) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === name)
                return child
            const found = _named(child, name)
            if (found)
                return found
        }
        return null
    }

    // The sections rise into place over a few frames: the position is
    // taken up again as the content grows until it can be reached.
    function _restoreScroll() {
        if (_scrollToRestore < 0)
            return
        const reachable = Math.max(0, flick.contentHeight - flick.height)
        flick.contentY = Math.min(_scrollToRestore, reachable)
        if (reachable >= _scrollToRestore)
            _scrollToRestore = -1
    }

    // Opens after the page's first frame: every section is still fully
    // transparent then, waiting for its entrance.
    FirstFrameGate { id: firstFrame }

    Rectangle {
        anchors.fill: parent
        color: ThemeManager.backgroundPrimary
    }

    Flickable {
        id: flick
        objectName: "settingsScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 64
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onContentHeightChanged: {
            root._restoreScroll()
            root._keepHeld()
        }
        onHeightChanged: {
            root._restoreScroll()
            root._keepHeld()
        }
        onContentYChanged: {
            // A scroll of the page's own, not one that follows its new
            // height, lets go of what was held.
            if (root._held && !root._pinning && contentHeight === root._heldForHeight)
                root._held = null
            if (root._scrollToRestore < 0 && root.builtForTheme === ThemeManager.themeIdentity)
                settingsModel.rememberScroll(root.builtForTheme, contentY)
        }
        onMovingChanged: if (moving) root._held = null

        Column {
            id: column
            x: 32
            y: 32
            width: flick.width - 64
            spacing: 48
            onPositioningComplete: root._keepHeld()

            StaggeredAppearModifier {
                width: parent.width
                height: title.implicitHeight
                delay: 0
                Text {
                    id: title
                    textFormat: Text.PlainText
                    text: "Settings"
                    font: ThemeManager.font(32, Font.Bold)
                    color: ThemeManager.textPrimary
                }
            }

            // Every section is still fully transparent in the page's first
            // frame, waiting for its entrance: each is made on the turn after
            // that frame, and takes the wait off its entrance delay, so it
            // fades in when it always did.
            Loader {
                width: parent.width
                active: firstFrame.open
                sourceComponent: SettingsSection {
                    title: "Profile"
                    delay: Math.max(0, 0.05 - firstFrame.waited)
                    SettingsProfileSection {
                        width: parent.width
                        viewModel: settingsModel
                    }
                }
            }

            Loader {
                width: parent.width
                active: firstFrame.open
                sourceComponent: SettingsSection {
                    title: "Notifications"
                    delay: Math.max(0, 0.1 - firstFrame.waited)
                    SettingsNotificationsSection {
                        width: parent.width
                        viewModel: settingsModel
                    }
                }
            }

            Loader {
                width: parent.width
                active: firstFrame.open
                sourceComponent: SettingsSection {
                    title: "Data"
                    delay: Math.max(0, 0.15 - firstFrame.waited)
                    SettingsDataSection {
                        width: parent.width
                        viewModel: settingsModel
                        onResetRequested: resetAlert.get().open()
                    }
                }
            }

            Loader {
                width: parent.width
                active: firstFrame.open
                sourceComponent: SettingsSection {
                    objectName: "appearanceSection"
                    title: "Appearance"
                    delay: Math.max(0, 0.12 - firstFrame.waited)
                    cardPadding: 40
                    AppearanceSection {
                        width: parent.width
                        onChoosing: chosen => root.holdInPlace(chosen)
                    }
                }
            }

            Loader {
                width: parent.width
                active: firstFrame.open
                sourceComponent: SettingsSection {
                    title: "Finance"
                    delay: Math.max(0, 0.18 - firstFrame.waited)
                    SettingsFinanceSection {
                        width: parent.width
                        viewModel: settingsModel
                    }
                }
            }

            Loader {
                width: parent.width
                active: firstFrame.open
                sourceComponent: SettingsSection {
                    title: "About"
                    delay: Math.max(0, 0.2 - firstFrame.waited)
                    SettingsAboutSection {
                        width: parent.width
                    }
                }
            }
        }
    }

    // A press anywhere on the page lets go of what was held; it passes on
    // to whatever is under the pointer.
    Item {
        anchors.fill: parent
        z: 20
        PointHandler {
            acceptedButtons: Qt.AllButtons
            onActiveChanged: if (active) root._held = null
        }
    }

    ExportBanner {
        objectName: "exportBanner"
        anchors.top: parent.top
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        z: 10
        shown: settingsModel.showExportBanner
        succeeded: settingsModel.exportSucceeded
        message: settingsModel.exportMessage
    }

    OwnerAuthSheet {
        objectName: "ownerAuthPrompt"
        authVM: settingsModel.lockAuth
    }

    OnDemand {
        id: resetAlert
        parentItem: root
        component: Component {
            ConfirmationPopup {
                objectName: "resetAlert"
                title: "Reset All Data"
                message: "This will permanently delete all your goals, milestones, steps, and daily logs. This action cannot be undone."
                confirmText: "Reset"
                onConfirmed: settingsModel.resetAllData()
            }
        }
    }

    OnDemand {
        id: resetFailedAlert
        parentItem: root
        component: Component {
            AlertPopup {
                objectName: "resetFailedAlert"
                title: "Reset Failed"
                message: "Nothing was deleted. " + settingsModel.resetError
                actions: [{ text: "OK", role: "default" }]
            }
        }
    }
    Connections {
        target: settingsModel
        function onResetErrorChanged() {
            if (settingsModel.resetError.length > 0)
                resetFailedAlert.get().open()
        }
    }
}
