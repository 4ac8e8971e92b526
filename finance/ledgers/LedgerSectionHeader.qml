import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A ledger section's heading in its colour, with its add button on the right
// and room for figures between them.
RowLayout {
    id: header

    property string symbol
    property string title
    property color tint
    property string addText: "Add"
    property string addName: "addButton"
    default property alias figures: figureSlot.data

    signal addClicked()

    spacing: 12
    Icon { symbol: header.symbol; size: 16; color: header.tint }
    Label {
        text: header.title
        font: ThemeManager.font(16, Font.DemiBold)
        color: header.tint
    }
    Item { Layout.fillWidth: true }
    ColumnLayout { id: figureSlot; spacing: 2 }
    AbstractButton {
        objectName: header.addName
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        padding: 2
        Accessible.name: header.addText
        contentItem: RowLayout {
            spacing: 4
            Icon { symbol: "plus"; size: 12; color: header.tint }
            Label {
                text: header.addText
                font: ThemeManager.font(12, Font.Medium)
                color: header.tint
            }
        }
        background: Item {}
        opacity: down ? 0.6 : 1
        onClicked: header.addClicked()
        FocusRing {}
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
