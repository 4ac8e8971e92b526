import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The Commitments tab: credit cards with this month's spend or their next
// bill, and subscriptions with their monthly cost, paused ones grouped under
// a collapsible heading.
Item {
    id: page
    objectName: "commitmentsPage"

    readonly property CommitmentsViewModel viewModel: commitmentsModel
    property bool showAddCard: false
    property bool showAddSubscription: false

    CommitmentsViewModel { id: commitmentsModel }

    onVisibleChanged: if (visible) commitmentsModel.refresh()
    onShowAddCardChanged: if (showAddCard) addCardPopup.open()
    onShowAddSubscriptionChanged: if (showAddSubscription) addSubscriptionPopup.open()

    FirstFrameGate { id: firstFrame }

    Rectangle { anchors.fill: parent; color: ThemeManager.backgroundPrimary }

    // One list for cards and subscriptions, so only the rows on screen are
    // built: a long ledger would otherwise be made whole before the page
    // first shows.
    ListView {
        id: scroller
        objectName: "commitmentsScroller"
        anchors.fill: parent
        // The rows past the view's bottom are held until the page has been
        // shown: the first frame does not show them.
        cacheBuffer: firstFrame.open ? 320 : 0
        topMargin: 32
        bottomMargin: 32
        spacing: 16
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: commitmentsModel.entries

        header: ColumnLayout {
            x: 32
            width: scroller.width - 64
            spacing: 32

            LedgerHeader {
                Layout.fillWidth: true
                title: "Commitments"
                subtitle: "Credit cards & recurring bills"
            }

            ColumnLayout {
                objectName: "cardSection"
                Layout.fillWidth: true
                // Room below for the first card, as between the rows.
                Layout.bottomMargin: 16
                spacing: 16
                LedgerSectionHeader {
                    Layout.fillWidth: true
                    symbol: "creditcard.fill"
                    title: "Credit Cards"
                    tint: DesignTokens.paletteOrange
                    addText: "Add Card"
                    addName: "addCardButton"
                    onAddClicked: page.showAddCard = true
                }
                LedgerEmptyPanel {
                    objectName: "cardsEmpty"
                    Layout.fillWidth: true
                    visible: commitmentsModel.cardRows.count === 0
                    symbol: "creditcard"
                    message: "No credit cards yet"
                    detail: "Add your cards to track billing cycles and upcoming payments"
                    actionText: "Add Your First Card"
                    actionColor: DesignTokens.paletteOrange
                    onActionClicked: page.showAddCard = true
                }
            }
        }

        delegate: Item {
            id: entry
            required property string kind
            required property string recordKey
            required property string name
            required property string daysText
            required property bool hasNextBill
            required property string nextBillText
            required property string dueText
            required property string spendText
            required property string cycleText
            required property string renewsText
            required property string priceText
            required property string monthlyText
            required property bool isActive

            width: ListView.view.width
            implicitHeight: shown.implicitHeight
            height: implicitHeight

            Loader {
                id: shown
                x: 32
                width: parent.width - 64
                sourceComponent: entry.kind === "card" ? cardRow
                               : entry.kind === "subscription" ? subscriptionRow
                               : entry.kind === "subscriptionsHeader" ? subscriptionsHeader
                               : inactiveHeader
            }

            Component {
                id: cardRow
                CommitmentRow {
                    id: row
                    objectName: "cardRow"
                    symbol: "creditcard.fill"
                    symbolSize: 16
                    tint: DesignTokens.paletteOrange
                    title: entry.name
                    detail: entry.daysText
                    ColumnLayout {
                        spacing: 2
                        Label {
                            objectName: "cardFigure"
                            Layout.alignment: Qt.AlignRight
                            text: entry.hasNextBill ? entry.nextBillText : entry.spendText
                            font: ThemeManager.font(13, Font.Bold)
                            color: entry.hasNextBill ? DesignTokens.paletteCrimson : ThemeManager.textSecondary
                        }
                        Label {
                            Layout.alignment: Qt.AlignRight
                            visible: entry.hasNextBill
                            text: entry.dueText
                            font: ThemeManager.font(11, Font.Normal)
                            color: ThemeManager.textMuted
                        }
                    }
                    IconButton {
                        objectName: "deleteCard"
                        symbol: "trash"
                        iconSize: 12
                        iconColor: DesignTokens.withOpacity(ThemeManager.textMuted, 0.5)
                        Accessible.name: "Delete card"
                        onClicked: commitmentsModel.deleteCard(entry.recordKey)
                        FocusRing { radius: 6 }
                    }
                }
            }

            Component {
                id: subscriptionRow
                SubscriptionRow {
                    key: entry.recordKey
                    name: entry.name
                    cycleText: entry.cycleText
                    renewsText: entry.renewsText
                    priceText: entry.priceText
                    monthlyText: entry.monthlyText
                    isActive: entry.isActive
                    viewModel: commitmentsModel
                }
            }

            // The subscriptions' heading stands a section's gap below the
            // cards.
            Component {
                id: subscriptionsHeader
                ColumnLayout {
                    objectName: "subscriptionSection"
                    spacing: 16
                    LedgerSectionHeader {
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                        symbol: "arrow.trianglehead.2.clockwise"
                        title: "Subscriptions"
                        tint: DesignTokens.paletteIndigo
                        addName: "addSubscriptionButton"
                        onAddClicked: page.showAddSubscription = true
                        Label {
                            objectName: "subscriptionTotal"
                            Layout.alignment: Qt.AlignRight
                            visible: commitmentsModel.hasSubscriptions
                            text: commitmentsModel.monthlyTotalText
                            font: ThemeManager.font(13, Font.Bold)
                            color: DesignTokens.paletteIndigo
                        }
                        Label {
                            objectName: "activeCount"
                            Layout.alignment: Qt.AlignRight
                            visible: commitmentsModel.hasSubscriptions
                            text: commitmentsModel.activeCountText
                            font: ThemeManager.font(10, Font.Normal)
                            color: ThemeManager.textMuted
                        }
                    }
                    LedgerEmptyPanel {
                        objectName: "subscriptionsEmpty"
                        Layout.fillWidth: true
                        visible: !commitmentsModel.hasSubscriptions
                        symbol: "arrow.trianglehead.2.clockwise"
                        message: "No subscriptions yet"
                        actionText: "Add Your First Subscription"
                        actionColor: DesignTokens.paletteIndigo
                        onActionClicked: page.showAddSubscription = true
                    }
                }
            }

            Component {
                id: inactiveHeader
                Item {
                    objectName: "inactiveGroup"
                    implicitHeight: disclosure.implicitHeight
                    AbstractButton {
                        id: disclosure
                        objectName: "inactiveDisclosure"
                        focusPolicy: Qt.StrongFocus
                        padding: 2
                        Accessible.name: commitmentsModel.inactiveTitle
                        contentItem: RowLayout {
                            spacing: 6
                            Icon {
                                symbol: "chevron.right"
                                size: 10
                                color: ThemeManager.textMuted
                                rotation: commitmentsModel.inactiveExpanded ? 90 : 0
                                Behavior on rotation { SpringNumberAnimation { spring: "springSnappy" } }
                            }
                            Label {
                                text: commitmentsModel.inactiveTitle
                                font: ThemeManager.font(12, Font.Medium)
                                color: ThemeManager.textMuted
                            }
                        }
                        background: Item {}
                        onClicked: commitmentsModel.inactiveExpanded = !commitmentsModel.inactiveExpanded
                        FocusRing {}
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                }
            }
        }
    }

    EntrySheetPopup {
        id: addCardPopup
        onClosed: page.showAddCard = false
        sheet: Component {
            AddCreditCardSheet {
                cardName: ""
                statementCloseDay: 25
                paymentDueDay: 15
                onSaved: v => commitmentsModel.addCreditCard(v.name, v.statementCloseDay, v.paymentDueDay)
            }
        }
    }

    EntrySheetPopup {
        id: addSubscriptionPopup
        onClosed: page.showAddSubscription = false
        sheet: Component {
            AddSubscriptionSheet {
                creditCards: commitmentsModel.cardChoices
                onSaved: v => commitmentsModel.addSubscription(v.name, v.price, v.billingCycle, v.renewalDate,
                                                               v.paymentMethod, v.cardID)
            }
        }
    }
}
