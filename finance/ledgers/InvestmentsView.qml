import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The Investments tab: the portfolio's value and return over the active
// holdings, or on its Monthly tab the holdings bought in one month.
Item {
    id: page
    objectName: "investmentsPage"

    readonly property InvestmentsViewModel viewModel: investmentsModel
    property bool showAddInvestment: false
    property string selectedTab: "portfolio"
    readonly property KeyedRowsModel shownRows: selectedTab === "portfolio" ? investmentsModel.holdingRows
                                                                            : investmentsModel.monthlyRows

    InvestmentsViewModel { id: investmentsModel }

    onVisibleChanged: if (visible) investmentsModel.refresh()
    onShowAddInvestmentChanged: if (showAddInvestment) addInvestmentPopup.open()

    component StatCell: ColumnLayout {
        id: cell
        property string label
        property string value
        property color tint
        spacing: 2
        Label {
            objectName: "stat" + cell.label
            Layout.alignment: Qt.AlignHCenter
            text: cell.value
            font: ThemeManager.font(14, Font.Bold)
            color: cell.tint
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: cell.label
            font: ThemeManager.font(10, Font.Normal)
            color: ThemeManager.textMuted
        }
    }

    FirstFrameGate { id: firstFrame }

    Rectangle { anchors.fill: parent; color: ThemeManager.backgroundPrimary }

    // Only the holdings on screen are built: a long portfolio would otherwise
    // be made whole before the page first shows.
    ListView {
        id: scroller
        objectName: "investmentsScroller"
        anchors.fill: parent
        // The rows past the view's bottom are held until the page has been
        // shown: the first frame does not show them.
        cacheBuffer: firstFrame.open ? 320 : 0
        topMargin: 32
        bottomMargin: 32
        spacing: 16
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: page.shownRows

        header: ColumnLayout {
            x: 32
            width: scroller.width - 64
            spacing: 32

            LedgerHeader {
                Layout.fillWidth: true
                title: "Investments"
                subtitle: "Track your portfolio & monthly buys"
                AbstractButton {
                    objectName: "addInvestmentButton"
                    focusPolicy: Qt.StrongFocus
                    padding: 2
                    Accessible.name: "Add"
                    contentItem: RowLayout {
                        spacing: 4
                        Icon { symbol: "plus"; size: 12; color: DesignTokens.paletteViolet }
                        Label {
                            text: "Add"
                            font: ThemeManager.font(12, Font.Medium)
                            color: DesignTokens.paletteViolet
                        }
                    }
                    background: Item {}
                    opacity: down ? 0.6 : 1
                    onClicked: page.showAddInvestment = true
                    FocusRing {}
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }

            Rectangle {
                objectName: "innerTabs"
                Layout.fillWidth: true
                implicitHeight: tabRow.implicitHeight
                radius: 8
                color: ThemeManager.backgroundSecondary
                border.width: 1
                border.color: DesignTokens.glassFill
                RowLayout {
                    id: tabRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 0
                    Repeater {
                        model: [{ title: "Portfolio", value: "portfolio" }, { title: "Monthly", value: "monthly" }]
                        delegate: AbstractButton {
                            id: tab
                            required property var modelData
                            readonly property bool selected: page.selectedTab === modelData.value
                            objectName: modelData.value + "Tab"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            focusPolicy: Qt.StrongFocus
                            topPadding: 4
                            bottomPadding: 4
                            text: modelData.title
                            contentItem: Label {
                                text: tab.text
                                horizontalAlignment: Text.AlignHCenter
                                font: ThemeManager.font(13, Font.Medium)
                                color: tab.selected ? "white" : ThemeManager.textMuted
                            }
                            background: Rectangle {
                                radius: 8
                                color: tab.selected ? DesignTokens.paletteViolet : "transparent"
                            }
                            onClicked: page.selectedTab = modelData.value
                            FocusRing {}
                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "portfolioCard"
                Layout.fillWidth: true
                visible: page.selectedTab === "portfolio"
                implicitHeight: cardColumn.implicitHeight + 32
                radius: 18
                border.width: 1
                border.color: DesignTokens.withOpacity(DesignTokens.paletteViolet, 0.2)
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: DesignTokens.withOpacity(DesignTokens.paletteViolet, 0.15) }
                    GradientStop { position: 1; color: DesignTokens.withOpacity(DesignTokens.paletteIndigo, 0.1) }
                }
                ColumnLayout {
                    id: cardColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 16
                    spacing: 16
                    RowLayout {
                        Layout.fillWidth: true
                        ColumnLayout {
                            spacing: 4
                            Label {
                                text: "Portfolio Value"
                                font: ThemeManager.font(12, Font.Normal)
                                color: ThemeManager.textMuted
                            }
                            Label {
                                objectName: "portfolioValue"
                                text: investmentsModel.portfolioValueText
                                font: ThemeManager.font(28, Font.DemiBold)
                                color: ThemeManager.textPrimary
                            }
                        }
                        Item { Layout.fillWidth: true }
                        ColumnLayout {
                            spacing: 4
                            Label {
                                objectName: "overallReturn"
                                Layout.alignment: Qt.AlignRight
                                text: investmentsModel.overallReturnText
                                font: ThemeManager.font(18, Font.Bold)
                                color: investmentsModel.overallReturnNegative ? DesignTokens.paletteCrimson
                                                                             : DesignTokens.paletteEmerald
                            }
                            Label {
                                Layout.alignment: Qt.AlignRight
                                text: "Overall return"
                                font: ThemeManager.font(11, Font.Normal)
                                color: ThemeManager.textMuted
                            }
                        }
                    }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: DesignTokens.glassFill }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        StatCell {
                            label: "Invested"
                            value: investmentsModel.investedText
                            tint: ThemeManager.textSecondary
                        }
                        Item { Layout.fillWidth: true }
                        StatCell {
                            label: "P&L"
                            value: investmentsModel.profitText
                            tint: investmentsModel.profitNegative ? DesignTokens.paletteCrimson
                                                                  : DesignTokens.paletteEmerald
                        }
                        Item { Layout.fillWidth: true }
                        StatCell {
                            label: "Holdings"
                            value: String(investmentsModel.holdingCount)
                            tint: DesignTokens.paletteViolet
                        }
                    }
                }
            }

            RowLayout {
                objectName: "monthBar"
                visible: page.selectedTab !== "portfolio"
                spacing: 16
                IconButton {
                    objectName: "previousMonth"
                    symbol: "chevron.left"
                    iconSize: 14
                    iconColor: ThemeManager.textSecondary
                    inset: 4
                    background: Rectangle { radius: 8; color: ThemeManager.backgroundTertiary }
                    Accessible.name: "Previous month"
                    onClicked: investmentsModel.previousMonth()
                    FocusRing {}
                }
                Label {
                    objectName: "monthLabel"
                    Layout.minimumWidth: 140
                    horizontalAlignment: Text.AlignHCenter
                    text: investmentsModel.monthTitle
                    font: ThemeManager.font(16, Font.Medium)
                    color: ThemeManager.textPrimary
                }
                IconButton {
                    objectName: "nextMonth"
                    symbol: "chevron.right"
                    iconSize: 14
                    iconColor: ThemeManager.textSecondary
                    inset: 4
                    background: Rectangle { radius: 8; color: ThemeManager.backgroundTertiary }
                    Accessible.name: "Next month"
                    onClicked: investmentsModel.nextMonth()
                    FocusRing {}
                }
            }

            ColumnLayout {
                objectName: "holdingsSection"
                Layout.fillWidth: true
                // Room below for the first holding, as between the rows.
                Layout.bottomMargin: page.shownRows.count > 0 ? 16 : 0
                spacing: 16
                Label {
                    text: "Holdings"
                    font: ThemeManager.font(16, Font.DemiBold)
                    color: ThemeManager.textPrimary
                }
                LedgerEmptyPanel {
                    objectName: "holdingsEmpty"
                    Layout.fillWidth: true
                    visible: page.shownRows.count === 0
                    symbol: "chart.line.uptrend.xyaxis"
                    symbolSize: 40
                    symbolColor: DesignTokens.withOpacity(DesignTokens.paletteViolet, 0.4)
                    message: "No investments yet"
                    actionText: "Add Your First Investment"
                    actionColor: DesignTokens.paletteViolet
                    onActionClicked: page.showAddInvestment = true
                }
            }
        }

        delegate: HoldingRow {
            x: 32
            width: ListView.view.width - 64
            onDeleteRequested: investmentsModel.deleteInvestment(key)
        }
    }

    EntrySheetPopup {
        id: addInvestmentPopup
        onClosed: page.showAddInvestment = false
        sheet: Component {
            AddInvestmentSheet {
                onSaved: v => investmentsModel.saveNewInvestment(v.name, v.investmentType, v.units, v.buyPrice,
                                                                 v.currentPrice, v.buyDate, v.investedAmount,
                                                                 v.interestRate, v.maturityDate, v.notes)
            }
        }
    }
}
