import QtQuick
import QtQuick.Shapes
import Velmora

// Income and spending of the last six months as paired bars, with the
// axis values on the trailing side and the months below.
Rectangle {
    id: root

    property OverviewViewModel viewModel
    readonly property var ticks: viewModel ? viewModel.axisTicks : [0]
    readonly property real axisMax: viewModel ? viewModel.axisMax : 0

    implicitHeight: column.implicitHeight + 32
    radius: 18
    color: ThemeManager.backgroundSecondary
    border.width: 1
    border.color: DesignTokens.glassFill

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 16

        Text {
            textFormat: Text.PlainText
            text: "6-Month Flow"
            font: ThemeManager.font(16, Font.DemiBold)
            color: ThemeManager.textPrimary
        }

        Item {
            id: chart
            objectName: "sixMonthChart"
            width: parent.width
            height: 200

            readonly property real labelWidth: 48
            readonly property real monthRow: 20
            readonly property real plotWidth: width - labelWidth
            readonly property real plotHeight: height - monthRow

            Repeater {
                model: root.ticks
                delegate: Item {
                    required property var modelData
                    readonly property real lineY: root.axisMax > 0
                        ? chart.plotHeight * (1 - modelData / root.axisMax) : chart.plotHeight
                    Rectangle {
                        x: 0
                        y: parent.lineY
                        width: chart.plotWidth
                        height: 1
                        color: DesignTokens.glassFill
                    }
                    Text {
                        textFormat: Text.PlainText
                        x: chart.plotWidth + 6
                        y: parent.lineY - height / 2
                        text: root.viewModel ? root.viewModel.axisLabel(modelData) : ""
                        font: ThemeManager.font(10)
                        color: ThemeManager.textMuted
                    }
                }
            }

            Shape {
                objectName: "incomeBars"
                width: chart.plotWidth
                height: chart.plotHeight
                ShapePath {
                    strokeWidth: -1
                    fillColor: DesignTokens.withOpacity(DesignTokens.paletteEmerald, 0.8)
                    PathSvg {
                        // Reading the figures makes the bars follow every reload.
                        path: root.viewModel && root.viewModel.flowIncome
                              ? root.viewModel.barsPath(0, chart.plotWidth, chart.plotHeight) : ""
                    }
                }
            }
            Shape {
                objectName: "spendBars"
                width: chart.plotWidth
                height: chart.plotHeight
                ShapePath {
                    strokeWidth: -1
                    fillColor: DesignTokens.withOpacity(DesignTokens.paletteCrimson, 0.8)
                    PathSvg {
                        path: root.viewModel && root.viewModel.flowSpend
                              ? root.viewModel.barsPath(1, chart.plotWidth, chart.plotHeight) : ""
                    }
                }
            }

            Row {
                y: chart.plotHeight + 4
                Repeater {
                    model: root.viewModel ? root.viewModel.sixMonthFlow : []
                    delegate: Text {
                        textFormat: Text.PlainText
                        required property var modelData
                        width: chart.plotWidth / 6
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.monthLabel
                        font: ThemeManager.font(10)
                        color: ThemeManager.textMuted
                    }
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            LegendItem { label: "Income"; swatch: DesignTokens.paletteEmerald }
            LegendItem { label: "Spend"; swatch: DesignTokens.paletteCrimson }
        }
    }
}
