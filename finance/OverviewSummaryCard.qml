import QtQuick
import Velmora

// One figure of the summary row on a tinted card.
GradientRoundedRect {
    id: root

    property string symbol
    property color accent
    property string figure
    property string title
    property string subtitle

    implicitHeight: column.implicitHeight + 32
    radius: 18
    borderWidth: 1
    borderColors: [DesignTokens.withOpacity(accent, 0.2)]
    fillColors: [DesignTokens.withOpacity(accent, 0.12), DesignTokens.withOpacity(accent, 0.05)]

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8
        Icon {
            symbol: root.symbol
            size: 14
            color: root.accent
        }
        Text {
            textFormat: Text.PlainText
            objectName: "summaryFigure"
            width: parent.width
            text: root.figure
            font: ThemeManager.font(20, Font.Bold)
            color: ThemeManager.textPrimary
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 14
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Column {
            spacing: 2
            Text {
                textFormat: Text.PlainText
                text: root.title
                font: ThemeManager.font(11)
                color: ThemeManager.textMuted
            }
            Text {
                textFormat: Text.PlainText
                visible: root.subtitle.length > 0
                text: root.subtitle
                font: ThemeManager.font(10)
                color: DesignTokens.withOpacity(ThemeManager.textMuted, 0.6)
            }
        }
    }
}
