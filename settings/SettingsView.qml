import QtQuick
import QtQuick.Controls
import Velmora

// The settings page: profile, notifications, data, appearance, finance and
// about, each a card that writes its setting the moment it changes. Every
// rule lives in SettingsViewModel; this file lays out and binds.
Item {
    id: root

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
        _restoreScroll()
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
        onContentHeightChanged: root._restoreScroll()
        onHeightChanged: root._restoreScroll()
        onContentYChanged: if (root._scrollToRestore < 0 && root.builtForTheme === ThemeManager.themeIdentity)
                               settingsModel.rememberScroll(root.builtForTheme, contentY)

        Column {
            id: column
            x: 32
            y: 32
            width: flick.width - 64
            spacing: 48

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

            SettingsSection {
                width: parent.width
                title: "Profile"
                delay: 0.05
                SettingsProfileSection {
                    width: parent.width
                    viewModel: settingsModel
                }
            }

            SettingsSection {
                width: parent.width
                title: "Notifications"
                delay: 0.1
                SettingsNotificationsSection {
                    width: parent.width
                    viewModel: settingsModel
                }
            }

            SettingsSection {
                width: parent.width
                title: "Data"
                delay: 0.15
                SettingsDataSection {
                    width: parent.width
                    viewModel: settingsModel
                    onResetRequested: resetAlert.get().open()
                }
            }

            SettingsSection {
                objectName: "appearanceSection"
                width: parent.width
                title: "Appearance"
                delay: 0.12
                cardPadding: 40
                AppearanceSection {
                    width: parent.width
                }
            }

            SettingsSection {
                width: parent.width
                title: "Finance"
                delay: 0.18
                SettingsFinanceSection {
                    width: parent.width
                    viewModel: settingsModel
                }
            }

            SettingsSection {
                width: parent.width
                title: "About"
                delay: 0.2
                SettingsAboutSection {
                    width: parent.width
                }
            }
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
