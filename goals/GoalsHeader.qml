import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The top band of the goals page: title, Active/Achieved tabs with the count
// of achieved goals, search, list/grid toggle, Sort menu and "New Goal". It
// keeps no state: everything lives in the page's view model.
Rectangle {
    id: root

    required property GoalsViewModel viewModel

    implicitHeight: row.implicitHeight + 32
    color: Qt.rgba(1, 1, 1, 0.03)

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Qt.rgba(1, 1, 1, 0.07)
    }

    component Segment: AbstractButton {
        id: segment
        property bool current: false
        property int badge: 0
        leftPadding: 16; rightPadding: 16; topPadding: 5; bottomPadding: 5
        contentItem: RowLayout {
            spacing: 4
            Text {
                textFormat: Text.PlainText
                text: segment.text
                font: ThemeManager.font(13, Font.Medium)
                color: segment.current ? ThemeManager.textPrimary : ThemeManager.textMuted
            }
            Rectangle {
                visible: segment.badge > 0
                implicitWidth: badgeText.implicitWidth + 10
                implicitHeight: badgeText.implicitHeight + 4
                radius: height / 2
                color: DesignTokens.paletteAmberAlt
                Text {
                    id: badgeText
                    textFormat: Text.PlainText
                    objectName: segment.objectName + "Badge"
                    anchors.centerIn: parent
                    text: segment.badge
                    font: ThemeManager.font(10, Font.Medium)
                    color: "white"
                }
            }
        }
        background: Rectangle {
            radius: 8
            color: segment.current ? ThemeManager.backgroundTertiary : "transparent"
            Behavior on color { ColorAnimation { duration: 200 } }
        }
    }

    component ModeButton: AbstractButton {
        id: mode
        property bool current: false
        property string symbol
        implicitWidth: 28
        implicitHeight: 28
        contentItem: Icon {
            name: mode.symbol
            size: 13
            color: mode.current ? ThemeManager.textPrimary : ThemeManager.textMuted
        }
        background: Rectangle {
            radius: 8
            color: mode.current ? ThemeManager.backgroundTertiary : "transparent"
            Behavior on color { ColorAnimation { duration: 200 } }
        }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        // Tighter in a narrow window, so every control keeps its place.
        readonly property bool narrow: root.width < 820
        anchors.leftMargin: narrow ? 20 : 32
        anchors.rightMargin: narrow ? 20 : 32
        anchors.topMargin: 16
        anchors.bottomMargin: 16
        spacing: narrow ? 8 : 16

        Text {
            textFormat: Text.PlainText
            text: "Goals"
            font: ThemeManager.font(28, Font.Bold)
            color: ThemeManager.textPrimary
        }

        Rectangle {
            implicitWidth: tabs.implicitWidth + 4
            implicitHeight: tabs.implicitHeight + 4
            radius: 10
            color: ThemeManager.backgroundSecondary
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.07)
            RowLayout {
                id: tabs
                anchors.centerIn: parent
                spacing: 2
                Segment {
                    objectName: "activeTab"
                    text: "Active"
                    current: !root.viewModel.showingArchived
                    onClicked: root.viewModel.showingArchived = false
                }
                Segment {
                    objectName: "achievedTab"
                    text: "Achieved"
                    current: root.viewModel.showingArchived
                    badge: root.viewModel.archivedCount
                    onClicked: root.viewModel.showingArchived = true
                }
            }
        }

        Item { Layout.fillWidth: true }

        // The search gives way first when the window narrows, so the view
        // toggle, the Sort menu and "New Goal" stay whole.
        Rectangle {
            Layout.fillWidth: true
            Layout.maximumWidth: 200
            Layout.preferredWidth: 200
            Layout.minimumWidth: 96
            implicitHeight: searchRow.implicitHeight + 16
            radius: 12
            color: Qt.rgba(1, 1, 1, 0.04)
            border.width: 1
            border.color: searchField.activeFocus ? ThemeManager.accentColor : DesignTokens.glassFill
            RowLayout {
                id: searchRow
                anchors.fill: parent
                anchors.leftMargin: row.narrow ? 12 : 16
                anchors.rightMargin: row.narrow ? 12 : 16
                spacing: 8
                Icon { name: "magnifyingglass"; size: 12; color: ThemeManager.textMuted }
                TextField {
                    id: searchField
                    objectName: "searchField"
                    Layout.fillWidth: true
                    placeholderText: "Search goals..."
                    placeholderTextColor: ThemeManager.textMuted
                    text: root.viewModel.searchText
                    onTextEdited: root.viewModel.searchText = text
                    font: ThemeManager.font(13, Font.Normal)
                    color: ThemeManager.textPrimary
                    padding: 0
                    background: null
                    selectByMouse: true
                }
                GoalIconButton {
                    objectName: "clearSearchButton"
                    visible: root.viewModel.searchText.length > 0
                    symbol: "xmark.circle.fill"
                    size: 12
                    color: ThemeManager.textMuted
                    onClicked: root.viewModel.searchText = ""
                }
            }
        }

        Rectangle {
            implicitWidth: modes.implicitWidth + 4
            implicitHeight: modes.implicitHeight + 4
            radius: 10
            color: ThemeManager.backgroundSecondary
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.07)
            RowLayout {
                id: modes
                anchors.centerIn: parent
                spacing: 2
                ModeButton {
                    objectName: "listModeButton"
                    symbol: "list.bullet"
                    current: !root.viewModel.isGridMode
                    onClicked: root.viewModel.isGridMode = false
                }
                ModeButton {
                    objectName: "gridModeButton"
                    symbol: "square.grid.2x2"
                    current: root.viewModel.isGridMode
                    onClicked: root.viewModel.isGridMode = true
                }
            }
        }

        ComboBox {
            id: sortMenu
            objectName: "sortMenu"
            Layout.preferredWidth: 120
            Layout.maximumWidth: 120
            Layout.fillWidth: true
            model: root.viewModel.sortOrders
            currentIndex: model.indexOf(root.viewModel.sortOrder)
            onActivated: index => root.viewModel.sortOrder = model[index]
            Layout.minimumWidth: 96
            font: ThemeManager.font(13, Font.Normal)
        }

        AbstractButton {
            id: newGoal
            objectName: "newGoalButton"
            leftPadding: 16; rightPadding: 16; topPadding: 8; bottomPadding: 8
            scale: pressed ? 0.97 : 1.0
            Behavior on scale { NumberAnimation { duration: 80; easing.type: Easing.InOutQuad } }
            onClicked: root.viewModel.showCreateGoal = true
            contentItem: RowLayout {
                spacing: 6
                Icon { name: "plus"; size: 12; color: "white" }
                Text {
                    textFormat: Text.PlainText
                    text: "New Goal"
                    font: ThemeManager.font(13, Font.Medium)
                    color: "white"
                }
            }
            background: Rectangle {
                radius: 12
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: DesignTokens.paletteIndigo }
                    GradientStop { position: 1; color: DesignTokens.paletteViolet }
                }
            }
        }
    }
}
