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

    Rectangle { anchors.fill: parent; color: ThemeManager.backgroundPrimary }

    Flickable {
        id: scroller
        objectName: "commitmentsScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 64
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: content
            x: 32
            y: 32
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
                Repeater {
                    model: commitmentsModel.cardRows
                    delegate: CommitmentRow {
                        id: cardRow
                        required property string key
                        required property string name
                        required property string daysText
                        required property bool hasNextBill
                        required property string nextBillText
                        required property string dueText
                        required property string spendText
                        objectName: "cardRow"
                        Layout.fillWidth: true
                        symbol: "creditcard.fill"
                        symbolSize: 16
                        tint: DesignTokens.paletteOrange
                        title: name
                        detail: daysText
                        ColumnLayout {
                            spacing: 2
                            Label {
                                objectName: "cardFigure"
                                Layout.alignment: Qt.AlignRight
                                text: cardRow.hasNextBill ? cardRow.nextBillText : cardRow.spendText
                                font: ThemeManager.font(13, Font.Bold)
                                color: cardRow.hasNextBill ? DesignTokens.paletteCrimson : ThemeManager.textSecondary
                            }
                            Label {
                                Layout.alignment: Qt.AlignRight
                                visible: cardRow.hasNextBill
                                text: cardRow.dueText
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
                            onClicked: commitmentsModel.deleteCard(cardRow.key)
                            FocusRing { radius: 6 }
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "subscriptionSection"
                Layout.fillWidth: true
                spacing: 16
                LedgerSectionHeader {
                    Layout.fillWidth: true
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
                Repeater {
                    model: commitmentsModel.activeRows
                    delegate: SubscriptionRow {
                        Layout.fillWidth: true
                        viewModel: commitmentsModel
                    }
                }
                ColumnLayout {
                    id: inactiveGroup
                    objectName: "inactiveGroup"
                    Layout.fillWidth: true
                    visible: commitmentsModel.inactiveRows.count > 0
                    spacing: 16
                    property bool expanded: false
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
                                rotation: inactiveGroup.expanded ? 90 : 0
                                Behavior on rotation { SpringNumberAnimation { spring: "springSnappy" } }
                            }
                            Label {
                                text: commitmentsModel.inactiveTitle
                                font: ThemeManager.font(12, Font.Medium)
                                color: ThemeManager.textMuted
                            }
                        }
                        background: Item {}
                        onClicked: inactiveGroup.expanded = !inactiveGroup.expanded
                        FocusRing {}
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                    Repeater {
                        model: inactiveGroup.expanded ? commitmentsModel.inactiveRows : null
                        delegate: SubscriptionRow {
                            Layout.fillWidth: true
                            viewModel: commitmentsModel
                        }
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
