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
    // page then comes up without making it. A part counts as laid out once
    // the layout has put it below the header, which it never leaves, and
    // given it its width (the layout places a part before it sizes it, and
    // what is made in between would lay out its texts twice).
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

        ColumnLayout {
            x: 32
            width: scroll.availableWidth - 64
            spacing: 32

            Item { Layout.preferredHeight: 0 }

            RowLayout {
                Layout.fillWidth: true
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

            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                OverviewSummaryCard {
                    objectName: "netWorthCard"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    symbol: "chart.pie.fill"
                    accent: DesignTokens.paletteIndigo
                    figure: vm.netWorthText
                    title: "Net Worth"
                }
                OverviewSummaryCard {
                    objectName: "thisMonthCard"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    symbol: "arrow.up.arrow.down.circle.fill"
                    accent: vm.thisMonthNet >= 0 ? DesignTokens.paletteEmerald : DesignTokens.paletteCrimson
                    figure: vm.thisMonthNetText
                    title: "This Month"
                    subtitle: "flow"
                }
                OverviewSummaryCard {
                    objectName: "spendableCard"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    symbol: "banknote.fill"
                    accent: DesignTokens.paletteCyan
                    figure: vm.spendableText
                    title: "Spendable"
                    subtitle: "after fixed"
                }
            }

            LiquidCashSection {
                Layout.fillWidth: true
                viewModel: vm
                firstFrameBottom: y > 0 && width > 0 ? scroll.height - y : 0
                firstFramePast: firstFrame.open
                onAddRequested: sheets.openBankAccount("")
                onEditRequested: key => sheets.openBankAccount(key)
            }

            Loader {
                id: flow
                Layout.fillWidth: true
                active: firstFrame.open || (y > 0 && width > 0 && y < scroll.height)
                sourceComponent: SixMonthFlowSection {
                    viewModel: vm
                }
            }

            Loader {
                Layout.fillWidth: true
                // Not before the chart above it is made: until then it
                // stands higher than it will.
                active: firstFrame.open || (flow.item !== null && width > 0 && y < scroll.height)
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

            Item { Layout.preferredHeight: 0 }
        }
    }

    OverviewSheets {
        id: sheets
        viewModel: vm
    }
}
