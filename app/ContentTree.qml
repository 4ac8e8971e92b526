import QtQuick
import QtQuick.Window
import Velmora

// Backdrop, sidebar, the page of the selected destination and the two
// overlays, from back to front.
Item {
    id: tree

    property bool sidebarVisible: true
    readonly property Item page: pages.count > 0 ? pages.itemAt(0) : null
    // The page's loader while it is shown.
    property Item shownPage: null
    // Where the page stands, in the backdrop's coordinates.
    readonly property rect pageArea: Qt.rect(detail.x, detail.y, detail.width, detail.height)

    // The first-run flow, at rest, lays its own opaque backdrop over the whole
    // window, and its pages pulse and blink. Drawing the window, the sidebar,
    // the page and the check-in's scrim and card under it on each of those
    // frames would multiply what every frame costs a software renderer for
    // nothing anyone sees. They stay in place, and keep their state and
    // input rules, at no opacity.
    readonly property bool flowHidesTheRest: onboarding.atRest && ThemeManager.backgroundPrimary.a === 1

    AuroraBackground {
        objectName: "backdrop"
        anchors.fill: parent
        opacity: tree.flowHidesTheRest ? 0 : 1
        tints: [
            { color: sidebar.visible ? sidebar.backdropTint : "transparent",
              rect: Qt.rect(sidebar.x, sidebar.y, sidebar.width, sidebar.height) },
            { color: tree.shownPage ? tree.shownPage.backdropTint : "transparent", rect: tree.pageArea }
        ]
        // An opaque page hides the backdrop under it; the first-run flow
        // hides all of it, and its drift then draws nothing.
        covered: tree.flowHidesTheRest ? Qt.rect(0, 0, width, height)
                 : tree.shownPage && tree.shownPage.hidesBackdrop ? tree.pageArea : Qt.rect(0, 0, 0, 0)
    }

    SidebarView {
        id: sidebar
        objectName: "sidebar"
        width: 220
        height: parent.height
        opacity: tree.flowHidesTheRest ? 0 : 1
        x: tree.sidebarVisible ? 0 : -width
        visible: x > -width
        backdropTinted: true
        // Under the first-run flow nothing takes the keyboard or a key
        // press (Tab cannot wander behind it).
        enabled: !AppViewModel.showOnboarding
        Behavior on x {
            NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard }
        }
    }

    Item {
        id: detail
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.left: sidebar.right
        enabled: !AppViewModel.showOnboarding
        opacity: tree.flowHidesTheRest ? 0 : 1

        // One page at a time: changing the destination discards the page and
        // its view model (once the next page is on screen); coming back
        // builds both afresh.
        Repeater {
            id: pages
            model: [AppViewModel.selectedDestination]
            onItemAdded: (index, item) => tree.shownPage = item
            onItemRemoved: (index, item) => {
                if (tree.shownPage === item)
                    tree.shownPage = null
                LeftPages.releaseAfterNextFrame(item, tree.Window.window)
            }
            delegate: Loader {
                id: pageLoader
                required property int modelData
                objectName: "destinationPage"
                width: detail.width
                height: detail.height
                source: AppDestination.pageOf(modelData)
                // A page that dims the backdrop under its whole area
                // (`backdropTint`) has the backdrop do it: one opaque picture
                // instead of a translucent layer blended over the page on
                // every step of the drift. The page then leaves its own out.
                readonly property color backdropTint: status === Loader.Ready && item !== null
                                                      && item.backdropTint !== undefined
                                                      ? DesignTokens.withOpacity(item.backdropTint, opacity)
                                                      : "transparent"
                onLoaded: if (item.backdropTint !== undefined) item.backdropTinted = true
                // A page that lays an opaque background over its whole area
                // looks the same whatever the backdrop does. Once it is at
                // rest it is kept as one picture, so that the backdrop's drift
                // redraws that picture instead of every card and text on it.
                // Everything in the picture is drawn over the page's own
                // opaque background, so text keeps its subpixel smoothing, and
                // the picture is laid on the window's pixel grid without
                // blending: the window shows the pixels the page drew itself,
                // up to a few levels of rounding on an edge. Not while the
                // page fades or slides, nor at a scale that puts it between
                // pixels; nor for its first moments, so that a switch to it
                // costs no more than before.
                readonly property bool hidesBackdrop: status === Loader.Ready && item !== null
                                                      && item.coversBackdrop === true && opacity === 1
                property bool settled: false
                readonly property bool keptAsPicture: settled && hidesBackdrop
                                                      && (sidebar.x === 0 || sidebar.x === -sidebar.width)
                                                      && Screen.devicePixelRatio % 1 === 0
                layer.enabled: keptAsPicture
                layer.effect: ShaderEffect {
                    property variant source
                    blending: false
                }
                Connections {
                    target: AmbientClock
                    enabled: !pageLoader.settled
                    function onTicked() { pageLoader.settled = true }
                }
                // A switch asked inside the snappy spring (a page's link to
                // another page) brings the new page in with it.
                NumberAnimation {
                    id: pageFadeIn
                    target: pageLoader
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: Motion.springSnappyDuration
                    easing: Motion.springSnappy
                }
                Component.onCompleted: if (AppViewModel.destinationAnimated) pageFadeIn.start()
            }
        }
    }

    OverlayHost {
        objectName: "checkInOverlay"
        anchors.fill: parent
        hiddenUnder: tree.flowHidesTheRest
        shown: AppViewModel.showDailyCheckIn
        enabled: !AppViewModel.showOnboarding
        enterScale: 0.92
        exitScale: 0.96
        scrim: true
        content: AppDestination.checkInUrl()
    }

    OverlayHost {
        id: onboarding
        objectName: "onboardingOverlay"
        anchors.fill: parent
        shown: AppViewModel.showOnboarding
        enterScale: 0.97
        exitScale: 0.97
        content: AppDestination.onboardingUrl()
    }
}
