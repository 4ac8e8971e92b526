import QtQuick
import QtQuick.Controls
import Velmora

// The five tabs, sharing the bar's width; the selected one stands on a
// raised surface that springs to the tab chosen.
Rectangle {
    id: root

    property var tabs: []
    property int selectedTab: 0
    signal tabChosen(int index)

    readonly property real tabWidth: tabs.length > 0 ? (width - 6 - 2 * (tabs.length - 1)) / tabs.length : 0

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
        x: 3 + root.selectedTab * (root.tabWidth + 2)
        y: 3
        width: root.tabWidth
        height: root.height - 6
        radius: 12
        color: ThemeManager.backgroundSecondary
        Behavior on x {
            NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy }
        }
    }

    Row {
        x: 3
        y: 3
        spacing: 2
        Repeater {
            model: root.tabs
            delegate: FinanceTabButton {
                required property var modelData
                required property int index
                objectName: "financeTab" + index
                width: root.tabWidth
                height: root.height - 6
                title: modelData.title
                symbol: modelData.icon
                selected: root.selectedTab === index
                onClicked: root.tabChosen(index)
            }
        }
    }
}
