import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The Bills tab: one month of bills with their paid state, the monthly total
// and the number of bills; bills are added through the bill sheet, deleted
// from their row, and marked paid for the month shown.
Item {
    id: page
    objectName: "billsPage"

    readonly property BillsViewModel viewModel: billsModel
    property bool showAddBill: false

    BillsViewModel { id: billsModel }

    // Each time the page is shown its bills are read afresh.
    onVisibleChanged: if (visible) billsModel.fetchBills()
    onShowAddBillChanged: if (showAddBill) addBillPopup.open()

    FirstFrameGate { id: firstFrame }

    Rectangle { anchors.fill: parent; color: ThemeManager.backgroundPrimary }

    // Only the rows on screen are built: a long list of bills would otherwise
    // all be made before the page first shows.
    ListView {
        id: scroller
        objectName: "billsScroller"
        anchors.fill: parent
        // The rows past the view's bottom are held until the page has been
        // shown: the first frame does not show them.
        cacheBuffer: firstFrame.open ? 320 : 0
        topMargin: 32
        bottomMargin: 32
        spacing: 8
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: billsModel.rows

        header: ColumnLayout {
            x: 32
            width: scroller.width - 64
            spacing: 32
            LedgerHeader {
                Layout.fillWidth: true
                title: "Bills"
                subtitle: "Monthly recurring bills"

                IconButton {
                    objectName: "previousMonth"
                    symbol: "chevron.left"
                    iconSize: 12
                    iconColor: ThemeManager.textSecondary
                    implicitWidth: 28
                    implicitHeight: 28
                    background: Rectangle { radius: 8; color: ThemeManager.backgroundTertiary }
                    Accessible.name: "Previous month"
                    onClicked: billsModel.previousMonth()
                    FocusRing {}
                }
                Label {
                    objectName: "monthLabel"
                    Layout.minimumWidth: 110
                    horizontalAlignment: Text.AlignHCenter
                    text: billsModel.monthTitle
                    font: ThemeManager.font(14, Font.Medium)
                    color: ThemeManager.textPrimary
                }
                IconButton {
                    objectName: "nextMonth"
                    symbol: "chevron.right"
                    iconSize: 12
                    iconColor: ThemeManager.textSecondary
                    implicitWidth: 28
                    implicitHeight: 28
                    background: Rectangle { radius: 8; color: ThemeManager.backgroundTertiary }
                    Accessible.name: "Next month"
                    onClicked: billsModel.nextMonth()
                    FocusRing {}
                }
                IconButton {
                    objectName: "addBillButton"
                    // 16 from the month navigator: the tools' 8 and 8 more.
                    Layout.leftMargin: 8
                    symbol: "plus.circle.fill"
                    iconSize: 22
                    iconColor: DesignTokens.palettePurple
                    Accessible.name: "Add Bill"
                    ToolTip.visible: hovered
                    ToolTip.text: "Add Bill"
                    onClicked: page.showAddBill = true
                    FocusRing { radius: width / 2 }
                }
            }

            Rectangle {
                objectName: "billsSummary"
                Layout.fillWidth: true
                visible: !billsModel.isEmpty
                implicitHeight: summaryRow.implicitHeight + 48
                radius: 12
                color: ThemeManager.backgroundSecondary
                RowLayout {
                    id: summaryRow
                    anchors.fill: parent
                    anchors.margins: 24
                    ColumnLayout {
                        spacing: 4
                        Label {
                            text: "Total Monthly"
                            font: ThemeManager.font(12, Font.Medium)
                            color: ThemeManager.textMuted
                        }
                        Label {
                            objectName: "billsTotal"
                            text: billsModel.totalText
                            font: ThemeManager.font(22, Font.DemiBold)
                            color: ThemeManager.textPrimary
                        }
                    }
                    Item { Layout.fillWidth: true }
                    ColumnLayout {
                        spacing: 4
                        Label {
                            Layout.alignment: Qt.AlignRight
                            text: "Bills"
                            font: ThemeManager.font(12, Font.Medium)
                            color: ThemeManager.textMuted
                        }
                        Label {
                            objectName: "billsCount"
                            Layout.alignment: Qt.AlignRight
                            text: billsModel.billCount
                            font: ThemeManager.font(22, Font.DemiBold)
                            color: ThemeManager.textPrimary
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "billsEmpty"
                Layout.fillWidth: true
                Layout.topMargin: 40
                visible: billsModel.isEmpty
                spacing: 16
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    symbol: "doc.text.fill"
                    size: 40
                    color: DesignTokens.withOpacity(ThemeManager.textMuted, 0.4)
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "No bills yet"
                    font: ThemeManager.font(15, Font.Normal)
                    color: ThemeManager.textMuted
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Add your monthly bills to track them here and in the calendar."
                    font: ThemeManager.font(13, Font.Normal)
                    color: DesignTokens.withOpacity(ThemeManager.textMuted, 0.7)
                }
                AbstractButton {
                    objectName: "emptyAddBill"
                    Layout.alignment: Qt.AlignHCenter
                    focusPolicy: Qt.StrongFocus
                    leftPadding: 24
                    rightPadding: 24
                    topPadding: 7
                    bottomPadding: 7
                    text: "Add Bill"
                    contentItem: Label {
                        text: "Add Bill"
                        font: ThemeManager.font(13, Font.Medium)
                        color: "white"
                    }
                    background: Rectangle { radius: height / 2; color: DesignTokens.palettePurple }
                    opacity: down ? 0.6 : 1
                    onClicked: page.showAddBill = true
                    FocusRing { radius: height / 2 }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }

            // The gap between the summary and the first row.
            Item { visible: !billsModel.isEmpty; implicitHeight: 0 }
        }

        delegate: BillRow {
            x: 32
            width: ListView.view.width - 64
            onTogglePaid: billsModel.togglePaid(key)
            onDeleteRequested: billsModel.deleteBill(key)
        }
    }

    EntrySheetPopup {
        id: addBillPopup
        onClosed: page.showAddBill = false
        sheet: Component {
            AddBillSheet {
                creditCards: billsModel.cardChoices
                onSaved: v => billsModel.addBill(v.name, v.amount, v.dueDay, v.category, v.notes,
                                                 v.paymentMethod, v.cardID)
            }
        }
    }
}
