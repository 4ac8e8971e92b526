import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The finance first-run sheet: the cash reserve, then credit cards, then the
// closing page. Only "Go to Finance" ends it. It is 440 wide and as tall as
// the step it shows.
FocusScope {
    id: root

    signal finished()

    implicitWidth: 440
    implicitHeight: progress.y + progress.implicitHeight + 16 + 32 + stepLoader.implicitHeight + 32

    FinanceOnboardingModel {
        id: setup
        objectName: "financeOnboardingModel"
        onFinished: root.finished()
    }

    Rectangle {
        anchors.fill: parent
        color: ThemeManager.backgroundPrimary
        radius: DesignTokens.sheetRadius
    }

    RowLayout {
        id: progress
        objectName: "onboardingProgress"
        x: 32
        y: 32
        width: parent.width - 64
        spacing: 8
        Repeater {
            model: 3
            delegate: Rectangle {
                required property int index
                Layout.fillWidth: true
                implicitHeight: 3
                radius: 2
                color: setup.step >= index ? DesignTokens.paletteOrange : DesignTokens.glassBorder
            }
        }
    }

    Item {
        id: pages
        anchors.top: progress.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // Each step builds its page afresh; the change springs in.
        Loader {
            id: stepLoader
            x: 32
            y: 32
            width: parent.width - 64
            height: implicitHeight
            focus: true
            sourceComponent: setup.step === 0 ? cashPage : setup.step === 1 ? cardPage : donePage
            onLoaded: {
                item.opacity = 0
                item.scale = 0.98
                appear.restart()
            }
        }
        ParallelAnimation {
            id: appear
            NumberAnimation { target: stepLoader.item; property: "opacity"; to: 1; duration: Motion.springSnappyDuration; easing: Motion.springSnappy }
            NumberAnimation { target: stepLoader.item; property: "scale"; to: 1; duration: Motion.springSnappyDuration; easing: Motion.springSnappy }
        }
    }

    Component {
        id: cashPage
        FocusScope {
            implicitHeight: cashColumn.implicitHeight
            ColumnLayout {
                id: cashColumn
                anchors.fill: parent
                spacing: 32
                OnboardingHeader {
                    symbol: "banknote.fill"
                    symbolColor: DesignTokens.paletteEmerald
                    title: "How much do you have in savings?"
                    line: "This sets your cash reserve — the starting point for your net worth calculation."
                    Layout.fillWidth: true
                }
                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    Text {
                        textFormat: Text.PlainText
                        text: "Cash / Savings Amount (₹)"
                        font: ThemeManager.font(12, Font.Medium)
                        color: ThemeManager.textMuted
                    }
                    EntryTextField {
                        objectName: "cashReserveField"
                        focus: true
                        placeholderText: "e.g. 50000"
                        font: ThemeManager.font(16)
                        padding: 16
                        leftPadding: 16
                        rightPadding: 16
                        surfaceRadius: 12
                        text: setup.cashReserveText
                        onTextEdited: setup.cashReserveText = text
                        Accessible.name: "Cash / Savings Amount"
                    }
                }
                Item { Layout.fillHeight: true }
                OnboardingButtons {
                    Layout.fillWidth: true
                    tint: DesignTokens.paletteEmerald
                    onSkipped: setup.skip()
                    onNext: setup.next()
                }
            }
        }
    }

    Component {
        id: cardPage
        FocusScope {
            implicitHeight: cardColumn.implicitHeight
            ColumnLayout {
                id: cardColumn
                anchors.fill: parent
                spacing: 32
                OnboardingHeader {
                    symbol: "creditcard.fill"
                    symbolColor: DesignTokens.paletteOrange
                    title: "Add your credit cards"
                    line: "We'll track billing cycles so expenses land in the right month's cash flow."
                    Layout.fillWidth: true
                }
                ColumnLayout {
                    spacing: 16
                    Layout.fillWidth: true
                    ColumnLayout {
                        spacing: 4
                        Layout.fillWidth: true
                        Text {
                            textFormat: Text.PlainText
                            text: "Card Name"
                            font: ThemeManager.font(12, Font.Medium)
                            color: ThemeManager.textMuted
                        }
                        EntryTextField {
                            objectName: "cardNameField"
                            focus: true
                            placeholderText: "e.g. Mashreq Cashback"
                            text: setup.cardName
                            onTextEdited: setup.cardName = text
                            Accessible.name: "Card Name"
                        }
                    }
                    RowLayout {
                        spacing: 16
                        Layout.fillWidth: true
                        ColumnLayout {
                            spacing: 4
                            Text {
                                textFormat: Text.PlainText
                                text: "Statement closes day"
                                font: ThemeManager.font(12, Font.Medium)
                                color: ThemeManager.textMuted
                            }
                            SpinBox {
                                objectName: "statementCloseDayStepper"
                                from: 1
                                to: 28
                                value: setup.statementCloseDay
                                onValueModified: setup.statementCloseDay = value
                                Accessible.name: "Statement closes day"
                            }
                        }
                        ColumnLayout {
                            spacing: 4
                            Text {
                                textFormat: Text.PlainText
                                text: "Payment due day"
                                font: ThemeManager.font(12, Font.Medium)
                                color: ThemeManager.textMuted
                            }
                            SpinBox {
                                objectName: "paymentDueDayStepper"
                                from: 1
                                to: 28
                                value: setup.paymentDueDay
                                onValueModified: setup.paymentDueDay = value
                                Accessible.name: "Payment due day"
                            }
                        }
                    }
                    TextButton {
                        objectName: "addCardButton"
                        Layout.alignment: Qt.AlignHCenter
                        visible: setup.canAddCard
                        text: "Add Card"
                        font: ThemeManager.font(13, Font.Medium)
                        textColor: DesignTokens.paletteOrange
                        onClicked: setup.addCard()
                    }
                }
                Item { Layout.fillHeight: true }
                OnboardingButtons {
                    Layout.fillWidth: true
                    tint: DesignTokens.paletteOrange
                    onSkipped: setup.skip()
                    onNext: setup.next()
                }
            }
        }
    }

    Component {
        id: donePage
        FocusScope {
            implicitHeight: doneColumn.implicitHeight
            ColumnLayout {
                id: doneColumn
                anchors.fill: parent
                spacing: 32
                Item { Layout.fillHeight: true }
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    symbol: "checkmark.circle.fill"
                    size: 56
                    color: DesignTokens.paletteEmerald
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.alignment: Qt.AlignHCenter
                    text: "You're all set!"
                    font: ThemeManager.font(26, Font.DemiBold)
                    color: ThemeManager.textPrimary
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: "Start tracking your income, expenses, and investments from the Finance tab."
                    font: ThemeManager.font(14)
                    color: ThemeManager.textSecondary
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Item { Layout.fillHeight: true }
                FilledButton {
                    objectName: "goToFinanceButton"
                    Layout.alignment: Qt.AlignHCenter
                    focus: true
                    text: "Go to Finance"
                    font: ThemeManager.font(15, Font.Medium)
                    fillColor: DesignTokens.paletteOrange
                    horizontalPadding: 24
                    verticalPadding: 12
                    onClicked: setup.finishFinanceSetup()
                }
            }
        }
    }
}
