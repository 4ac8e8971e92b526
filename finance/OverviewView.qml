import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The finance overview: net worth, this month's flow, what is spendable,
// the bank accounts, six months of income and spending, and quick entry.
// It stores what the sheets hand back without touching any balance. It lays
// no background of its own: the section's, the same colour, is already under
// it, and a second one would be filled again on every frame for nothing.
Item {
    id: root

    readonly property OverviewViewModel viewModel: vm

    OverviewViewModel {
        id: vm
        objectName: "overviewViewModel"
    }

    // What the first frame cannot show waits for the turn after it: the
    // page then comes up without making it. A part counts as placed once
    // the column has put it below the header, which it never leaves.
    FirstFrameGate { id: firstFrame }

    // Sized by binding rather than by anchors: anchors only take hold once
    // the view is complete, so everything inside would first lay out (and
    // fit and elide its texts) at no width, then again at the page's.
    ScrollView {
        id: scroll
        width: parent.width
        height: parent.height
        contentWidth: availableWidth
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        // A column rather than a layout: every part takes its width as it is
        // made, so nothing is laid out first at no width. A layout gives its
        // parts their widths only when it is first arranged, and the cards,
        // whose figures wrap to nothing at no width, came up short: as they
        // grew they pushed the bank accounts down after a row had already
        // been made for the first frame, and it was dropped again.
        Column {
            x: 32
            width: scroll.availableWidth - 64
            topPadding: 32
            bottomPadding: 32
            spacing: 32

            RowLayout {
                width: parent.width
                ColumnLayout {
                    spacing: 4
                    Text {
                        textFormat: Text.PlainText
                        text: "Overview"
                        font: ThemeManager.font(28, Font.DemiBold)
                        color: ThemeManager.textPrimary
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: "Your financial command centre"
                        font: ThemeManager.font(14)
                        color: ThemeManager.textSecondary
                    }
                }
                Item { Layout.fillWidth: true }
                IconButton {
                    objectName: "overviewRefreshButton"
                    symbol: "arrow.clockwise"
                    iconSize: 14
                    iconColor: ThemeManager.textMuted
                    inset: 6
                    Accessible.name: "Refresh"
                    onClicked: vm.loadAll()
                    FocusRing { radius: width / 2 }
                }
            }

            // Three cards sharing the width, as tall as the tallest (rounded
            // up to a whole pixel). Each card's edges fall on whole pixels,
            // where a layout would put them, so a width that does not divide
            // by three leaves a card a pixel wider rather than blurring the
            // edges between them.
            Row {
                id: cards
                width: parent.width
                spacing: 16
                readonly property real share: (width - 2 * spacing) / 3
                readonly property real cardHeight: Math.ceil(Math.max(netWorthCard.implicitHeight, thisMonthCard.implicitHeight,
                                                                      spendableCard.implicitHeight))
                function cardWidth(index) {
                    const start = index * (share + spacing)
                    return Math.round(start + share) - Math.round(start)
                }
                OverviewSummaryCard {
                    id: netWorthCard
                    objectName: "netWorthCard"
                    width: cards.cardWidth(0)
                    height: cards.cardHeight
                    symbol: "chart.pie.fill"
                    accent: DesignTokens.paletteIndigo
                    figure: vm.netWorthText
                    title: "Net Worth"
                }
                OverviewSummaryCard {
                    id: thisMonthCard
                    objectName: "thisMonthCard"
                    width: cards.cardWidth(1)
                    height: cards.cardHeight
                    symbol: "arrow.up.arrow.down.circle.fill"
                    accent: vm.thisMonthNet >= 0 ? DesignTokens.paletteEmerald : DesignTokens.paletteCrimson
                    figure: vm.thisMonthNetText
                    title: "This Month"
                    subtitle: "flow"
                }
                OverviewSummaryCard {
                    id: spendableCard
                    objectName: "spendableCard"
                    width: cards.cardWidth(2)
                    height: cards.cardHeight
                    symbol: "banknote.fill"
                    accent: DesignTokens.paletteCyan
                    figure: vm.spendableText
                    title: "Spendable"
                    subtitle: "after fixed"
                }
            }

            LiquidCashSection {
                id: cash
                width: parent.width
                viewModel: vm
                firstFrameBottom: y > 0 && width > 0 ? scroll.height - y : 0
                firstFramePast: firstFrame.open
                onAddRequested: sheets.openBankAccount("")
                onEditRequested: key => sheets.openBankAccount(key)
            }

            // The column gives no place to a part without height, so where
            // the chart and the quick entries will stand is read from the
            // section above them, once the column has placed it.
            Loader {
                id: flow
                readonly property real placedAt: cash.y + cash.height + parent.spacing
                width: parent.width
                active: firstFrame.open || (cash.y > 0 && placedAt < scroll.height)
                sourceComponent: SixMonthFlowSection {
                    viewModel: vm
                }
            }

            Loader {
                width: parent.width
                // Not before the chart above it is made: until then it
                // stands higher than it will.
                active: firstFrame.open || (flow.item !== null && flow.placedAt + flow.height + parent.spacing < scroll.height)
                sourceComponent: RowLayout {
                    spacing: 16
                    QuickActionButton {
                        objectName: "quickAddIncome"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "+ Income"
                        tint: DesignTokens.paletteEmerald
                        onClicked: sheets.openIncome()
                    }
                    QuickActionButton {
                        objectName: "quickAddExpense"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "+ Expense"
                        tint: DesignTokens.paletteCrimson
                        onClicked: sheets.openExpense()
                    }
                    QuickActionButton {
                        objectName: "quickAddInvestment"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "+ Investment"
                        tint: DesignTokens.paletteViolet
                        onClicked: sheets.openInvestment()
                    }
                }
            }
        }
    }

    OverviewSheets {
        id: sheets
        viewModel: vm
    }
}
