import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The categories of the links page with their counts: "All Links" first, then
// each category in order. The counts always count every link.
Rectangle {
    id: root

    required property LinksViewModel viewModel

    color: DesignTokens.withOpacity(ThemeManager.backgroundSecondary, 0.4)

    component Entry: AbstractButton {
        id: entry
        property string label
        property int tally
        property bool selected
        leftPadding: 16; rightPadding: 16; topPadding: 7; bottomPadding: 7
        contentItem: RowLayout {
            spacing: 8
            Text {
                Layout.fillWidth: true
                text: entry.label
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
                font: ThemeManager.font(13, Font.Medium)
                color: entry.selected ? ThemeManager.textPrimary : ThemeManager.textSecondary
            }
            Text {
                textFormat: Text.PlainText
                objectName: "count"
                text: entry.tally
                font.family: "DejaVu Sans Mono"
                font.pixelSize: 11
                color: ThemeManager.textMuted
            }
        }
        background: Item {
            property real radius: 8
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                radius: 8
                color: DesignTokens.withOpacity(DesignTokens.paletteSky, 0.15)
                opacity: entry.selected ? 1 : (entry.hovered ? 0.4 : 0)
                Behavior on opacity { NumberAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy } }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 2

        Label {
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 16
            Layout.bottomMargin: 4
            text: "CATEGORIES"
            font.family: ThemeManager.fontFamily
            font.pixelSize: 9
            font.letterSpacing: 1.5
            color: ThemeManager.textMuted
        }
        Entry {
            objectName: "category_All Links"
            Layout.fillWidth: true
            label: "All Links"
            tally: root.viewModel.totalCount
            selected: !root.viewModel.hasSelection
            onClicked: root.viewModel.selectAll()
        }
        ListView {
            id: categories
            objectName: "categoryList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 2
            boundsBehavior: Flickable.StopAtBounds
            model: root.viewModel.sidebar
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            delegate: Entry {
                required property string name
                required property int count
                required property bool isSelected
                objectName: "category_" + name
                width: ListView.view.width
                label: name
                tally: count
                selected: isSelected
                onClicked: root.viewModel.selectCategory(name)
            }
        }
    }
}
