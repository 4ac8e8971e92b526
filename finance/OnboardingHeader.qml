import QtQuick
import Velmora

// The symbol, title and line at the top of a first-run step.
Column {
    id: root

    property string symbol
    property color symbolColor
    property string title
    property string line

    spacing: 8

    Icon {
        symbol: root.symbol
        size: 32
        color: root.symbolColor
    }
    Text {
        textFormat: Text.PlainText
        width: root.width
        text: root.title
        font: ThemeManager.font(22, Font.DemiBold)
        color: ThemeManager.textPrimary
        wrapMode: Text.Wrap
    }
    Text {
        textFormat: Text.PlainText
        width: root.width
        text: root.line
        font: ThemeManager.font(14)
        color: ThemeManager.textSecondary
        wrapMode: Text.Wrap
    }
}
