import QtQuick
import QtQuick.Controls
import Velmora

// The five tabs, sharing the bar's width; the selected one stands on a
// raised surface that springs to the tab chosen. The tabs share it equally
// while every title fits its share; in a narrower bar a longer title takes
// the width it needs from the shorter ones, and only a bar too narrow for
// all of them elides.
Rectangle {
    id: root

    property var tabs: []
    property int selectedTab: 0
    signal tabChosen(int index)

    // Each tab's width at which its title shows whole, as the tabs report it.
    property var naturalWidths: []
    readonly property var tabWidths: shareWidth(width - 6 - 2 * Math.max(0, tabs.length - 1), tabs.length, naturalWidths)

    // Until every tab is made their widths are gathered in one pass, so the
    // tabs share the bar once rather than again as each one arrives.
    property bool tabsMade: false
    function noteNaturalWidth(index, natural) {
        if (!tabsMade || naturalWidths[index] === natural)
            return
        const widths = naturalWidths.slice()
        widths[index] = natural
        naturalWidths = widths
    }
    Component.onCompleted: {
        const widths = []
        for (let i = 0; i < tabRepeater.count; ++i)
            widths.push(tabRepeater.itemAt(i).naturalWidth)
        naturalWidths = widths
        tabsMade = true
    }

    // Titles wider than an equal share keep their own width and the rest
    // share what is left. Each title kept lowers the share of the others, so
    // the pass repeats until none is cut. A bar too narrow for every title
    // shares equally.
    function shareWidth(available, count, naturals) {
        const natural = i => naturals[i] || 0
        let total = 0
        for (let i = 0; i < count; ++i)
            total += natural(i)
        const fixed = []
        let left = available, free = count
        for (let changed = total <= available; changed;) {
            changed = false
            for (let i = 0; i < count; ++i) {
                if (!fixed[i] && natural(i) > left / free) {
                    fixed[i] = true
                    left -= natural(i)
                    --free
                    changed = true
                }
            }
        }
        const widths = []
        for (let i = 0; i < count; ++i)
            widths.push(fixed[i] ? natural(i) : Math.max(0, left / free))
        return widths
    }

    function tabX(index) {
        let x = 3
        for (let i = 0; i < index && i < tabWidths.length; ++i)
            x += tabWidths[i] + 2
        return x
    }

    implicitHeight: 6 + 28
    radius: 15
    color: ThemeManager.backgroundTertiary

    CardShadow {
        target: selection
        cardRadius: 12
        shadowRadius: 3
        offsetX: 0
        offsetY: 1
        color: Qt.rgba(0, 0, 0, 0.12)
    }

    Rectangle {
        id: selection
        x: root.tabX(root.selectedTab)
        y: 3
        width: root.tabWidths[root.selectedTab] || 0
        height: root.height - 6
        radius: 12
        color: ThemeManager.backgroundSecondary
        // A press moves the surface on the tab spring (quick, a little bounce).
        Behavior on x { SpringNumberAnimation { spring: "springTab" } }
    }

    Row {
        x: 3
        y: 3
        spacing: 2
        Repeater {
            id: tabRepeater
            model: root.tabs
            delegate: FinanceTabButton {
                required property var modelData
                required property int index
                objectName: "financeTab" + index
                width: root.tabWidths[index] || 0
                height: root.height - 6
                title: modelData.title
                symbol: modelData.icon
                selected: root.selectedTab === index
                onClicked: root.tabChosen(index)
                onNaturalWidthChanged: root.noteNaturalWidth(index, naturalWidth)
                Component.onCompleted: root.noteNaturalWidth(index, naturalWidth)
            }
        }
    }
}
