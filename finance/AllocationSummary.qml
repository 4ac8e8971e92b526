import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The top of the allocation card: the donut of the month's fixed
// allocations against its income, what is left to allocate, "Allocate", and
// the divider over the allocations.
ColumnLayout {
    id: root

    property CashFlowViewModel viewModel
    signal allocateRequested()

    spacing: 16

    RowLayout {
        spacing: 32
        AllocationDonut {
            objectName: "allocationDonut"
            slices: root.viewModel ? root.viewModel.donutLayers : []
            centreText: root.viewModel ? root.viewModel.totalIncomeText : ""
        }
        ColumnLayout {
            spacing: 4
            Text {
                textFormat: Text.PlainText
                text: "Distribute this amount"
                font: ThemeManager.font(13, Font.Medium)
                color: ThemeManager.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                objectName: "allocationStatus"
                text: root.viewModel ? root.viewModel.allocationStatusText : ""
                font: ThemeManager.font(12)
                color: root.viewModel && root.viewModel.fullyAllocated ? DesignTokens.paletteEmerald
                                                                       : DesignTokens.paletteAmber
            }
            AbstractButton {
                id: allocate
                objectName: "allocateButton"
                Layout.topMargin: 4
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                leftPadding: 16
                rightPadding: 16
                topPadding: 8
                bottomPadding: 8
                scale: down ? 0.97 : 1
                Accessible.name: "Allocate"
                contentItem: Row {
                    spacing: 6
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "plus"
                        size: 11
                        color: "white"
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Allocate"
                        font: ThemeManager.font(13, Font.Medium)
                        color: "white"
                    }
                }
                background: Rectangle {
                    radius: 8
                    color: allocate.hovered ? Qt.lighter(DesignTokens.paletteIndigo, 1.08)
                                            : DesignTokens.paletteIndigo
                }
                FocusRing { radius: 8 }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                onClicked: root.allocateRequested()
            }
        }
    }

    Rectangle {
        visible: !!root.viewModel && root.viewModel.hasAllocations
        Layout.fillWidth: true
        implicitHeight: 1
        color: DesignTokens.glassBorder
    }
}
