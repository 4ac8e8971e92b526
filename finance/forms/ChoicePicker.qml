import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A menu picker over {value, label} items on the sheet's input surface,
// with its title at the leading side. An item may carry a symbol ({symbol})
// drawn before its label, in the menu and as the choice shown. A value that
// no item stands for shows no choice.
Rectangle {
    id: root

    property string title
    property var items: []
    property string currentValue
    readonly property alias comboBox: combo

    signal activated(string value)

    function indexOfValue(value) {
        for (let i = 0; i < items.length; ++i) {
            if (items[i].value === value)
                return i
        }
        return -1
    }

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 16
    implicitWidth: row.implicitWidth + 16
    radius: 8
    color: ThemeManager.backgroundTertiary

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 10
        Text {
            textFormat: Text.PlainText
            visible: root.title.length > 0
            text: root.title
            font: ThemeManager.font(13)
            color: ThemeManager.textPrimary
        }
        ComboBox {
            id: combo
            objectName: root.objectName.length > 0 ? root.objectName + "Combo" : ""
            Layout.fillWidth: true
            model: root.items
            textRole: "label"
            valueRole: "value"
            currentIndex: root.indexOfValue(root.currentValue)
            onActivated: index => root.activated(root.items[index].value)

            readonly property string currentSymbol: {
                const item = currentIndex >= 0 ? root.items[currentIndex] : undefined
                return item && item.symbol ? item.symbol : ""
            }
            delegate: MenuItem {
                width: ListView.view ? ListView.view.width : implicitWidth
                text: modelData.label
                icon.name: modelData.symbol ?? ""
                checked: combo.currentIndex === index
                highlighted: combo.highlightedIndex === index
                font: combo.font
                hoverEnabled: combo.hoverEnabled
            }
            contentItem: RowLayout {
                spacing: 6
                opacity: combo.enabled ? 1 : 0.5
                Icon {
                    visible: combo.currentSymbol.length > 0
                    symbol: combo.currentSymbol
                    size: 13
                    color: ThemeManager.textPrimary
                }
                Text {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: combo.displayText
                    font: combo.font
                    color: ThemeManager.textPrimary
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
