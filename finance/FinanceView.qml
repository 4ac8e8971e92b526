import QtQuick
import QtQuick.Controls
import Velmora

// The finance section: a bar of five tabs over the selected page, covered by
// the lock screen while the owner-authentication lock is on and not passed,
// and the first-run sheet for as long as the set-up is unfinished. Each
// showing starts afresh: locked, on the Overview tab.
Item {
    id: root
    // Its background hides the window's backdrop wholly (the window keeps
    // such a page as one picture while it rests).
    readonly property bool coversBackdrop: ThemeManager.backgroundPrimary.a === 1

    property int selectedTab: 0
    // For tools and tests: the lock's model and the shown page's.
    readonly property FinanceAuthViewModel authViewModel: authVM
    readonly property var viewModel: body.item ? body.item.pageViewModel : null

    FinanceSectionModel {
        id: section
    }

    FinanceAuthViewModel {
        id: authVM
        objectName: "financeAuth"
    }

    Rectangle {
        anchors.fill: parent
        color: ThemeManager.backgroundPrimary
    }

    // Nothing of the pages is built while the section is locked, so neither
    // keyboard focus nor assistive tools can reach what the lock covers.
    Loader {
        id: body
        objectName: "financeBody"
        anchors.fill: parent
        active: !authVM.locked
        sourceComponent: Component {
            Item {
                readonly property var pageViewModel: page.item ? page.item.viewModel : null
                FinanceTabBar {
                    id: tabBar
                    x: 32
                    y: 16
                    width: parent.width - 64
                    tabs: section.tabs
                    selectedTab: root.selectedTab
                    onTabChosen: index => root.selectedTab = index
                }
                Loader {
                    id: page
                    objectName: "financePage"
                    anchors.top: tabBar.bottom
                    anchors.topMargin: 16
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    source: section.pageOf(root.selectedTab)
                    onLoaded: {
                        if (item.standInTitle !== undefined)
                            item.standInTitle = section.tabs[root.selectedTab].title
                    }
                }
            }
        }
    }

    // The lock's screen and prompt exist only where the lock is on, and the
    // first-run sheet only while the set-up is unfinished: most showings
    // need neither, and the section comes up sooner without them.
    Loader {
        anchors.fill: parent
        active: authVM.lockEnabled
        sourceComponent: Item {
            FinanceLockScreen {
                objectName: "financeLockScreen"
                anchors.fill: parent
                authVM: root.authViewModel
                opacity: authVM.locked ? 1 : 0
                visible: opacity > 0
                Behavior on opacity {
                    NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard }
                }
            }

            OwnerAuthSheet {
                objectName: "ownerAuthPrompt"
                authVM: root.authViewModel
            }
        }
    }

    Loader {
        id: onboarding
        active: false
        sourceComponent: Item {
            readonly property Popup popup: sheetPopup
            // As wide and as tall as the step it shows.
            EntrySheetPopup {
                id: sheetPopup
                objectName: "financeOnboardingSheet"
                closePolicy: Popup.NoAutoClose
                sheet: Component {
                    FinanceOnboardingSheet {
                        onFinished: {
                            sheetPopup.close()
                            section.refresh()
                        }
                    }
                }
            }
        }
    }

    Component.onCompleted: {
        // A section built outside any window (a preview) has nowhere to
        // present the sheet.
        // Opened once every part of the section is complete: the sheet's
        // popup takes the size it starts with when it completes, and the
        // sheet's own height, which follows its step, must come after that.
        if (!section.onboardingComplete && root.Window.window) {
            onboarding.active = true
            Qt.callLater(onboarding.item.popup.open)
        }
        if (authVM.lockEnabled)
            authVM.authenticate()
    }
}
