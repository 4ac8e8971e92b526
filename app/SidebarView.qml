import QtQuick
import QtQuick.Layouts
import Velmora

// The sidebar column: header, destinations, the active goals and the best
// streak. It only ever changes the selected destination or a goal's mask.
Item {
    id: sidebar

    readonly property color amber: "#D97706"
    readonly property color indigo: "#4F46E5"

    // Every switch the sidebar asks for brings its page in with the snappy
    // spring, as a page's own links do.
    function select(destination) {
        AppViewModel.selectDestinationAnimated(destination)
    }

    SidebarGoalsModel {
        id: goalsModel
        objectName: "sidebarGoals"
        appViewModel: AppViewModel
    }

    // The frosted column over the backdrop. A host whose backdrop can dim
    // the column itself (`backdropTint`) says so through backdropTinted, and
    // the column's own layer stays out: blending it over the whole column on
    // every step of the drift is a cost the window pays even at rest.
    readonly property color backdropTint: DesignTokens.withOpacity(ThemeManager.backgroundSecondary, 0.62)
    property bool backdropTinted: false
    Rectangle {
        anchors.fill: parent
        visible: !sidebar.backdropTinted
        color: sidebar.backdropTint
    }
    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Qt.rgba(1, 1, 1, 0.07)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8

            Image {
                Layout.preferredWidth: 34
                Layout.preferredHeight: 34
                source: "qrc:/qt/qml/Velmora/app/resources/AppIcon.svg"
                sourceSize: Qt.size(68, 68)
                smooth: true
            }
            // Wide faces elide here, so the gear keeps its place in the column.
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: "Velmora"
                    font: ThemeManager.font(14, Font.DemiBold)
                    color: ThemeManager.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: qsTr("Your goals, your way")
                    font: ThemeManager.font(10, Font.Normal)
                    color: ThemeManager.textMuted
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                objectName: "settingsButton"
                Layout.preferredWidth: 25
                Layout.preferredHeight: 25
                radius: width / 2
                color: Qt.rgba(ThemeManager.backgroundTertiary.r, ThemeManager.backgroundTertiary.g,
                               ThemeManager.backgroundTertiary.b, 0.6)
                SymbolText {
                    anchors.centerIn: parent
                    symbol: "gearshape"
                    size: 13
                    weight: Font.Medium
                    color: ThemeManager.textSecondary
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: sidebar.select(AppDestination.Settings)
                }
            }
        }

        SidebarDivider { Layout.fillWidth: true }

        // One list: the destinations above the goal rows and "New Goal"
        // below them. Only the goal rows in view are built, so a long list of
        // goals costs nothing until it is scrolled.
        ListView {
            id: scroller
            objectName: "sidebarList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            spacing: 2
            model: goalsModel
            // No current row: a list given its rows after it was built would
            // otherwise scroll to the first goal, hiding the destinations.
            currentIndex: -1
            // It stays at the top, where the destinations are, as the window
            // is sized and the goals come in, until the user scrolls it.
            property bool movedByUser: false
            onMovementStarted: movedByUser = true
            // The header is part of the content: its top is the list's
            // origin, which moves as rows are laid out, so the list is put
            // there rather than at its first row.
            function showTop() { if (!movedByUser) contentY = originY }
            // Deferred by a timer the list owns rather than a queued call:
            // a theme change rebuilds the window, and a call still queued for
            // a list already torn down would run on a destroyed object.
            Timer {
                id: showTopLater
                interval: 0
                onTriggered: scroller.showTop()
            }
            onHeightChanged: showTopLater.restart()
            onCountChanged: showTopLater.restart()
            onOriginYChanged: showTopLater.restart()
            Component.onCompleted: showTop()

            header: Column {
                width: scroller.width
                topPadding: 8
                // The gap a column of rows would leave before the first goal.
                bottomPadding: goalsModel.count > 0 ? 2 : 0
                spacing: 2

                SidebarSectionLabel { text: "NAVIGATE" }

                Repeater {
                    model: AppDestination.navigationCases()
                    delegate: SidebarNavItem {
                        required property int modelData
                        width: scroller.width
                        destination: modelData
                        isSelected: AppViewModel.selectedDestination === modelData
                        onActivated: sidebar.select(modelData)
                    }
                }

                Item {
                    visible: goalsModel.count > 0
                    width: parent.width
                    height: 17
                    SidebarDivider {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 16
                        width: parent.width - 32
                    }
                }
                SidebarSectionLabel {
                    visible: goalsModel.count > 0
                    text: "MY GOALS"
                }
            }

            delegate: SidebarGoalItem {
                width: scroller.width
                onActivated: sidebar.select(AppDestination.Goals)
                onToggleHidden: AppViewModel.toggleGoalHidden(objectId)
            }

            add: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250 }
            }
            move: Transition {
                NumberAnimation { property: "y"; duration: 250; easing.type: Easing.OutCubic }
            }
            displaced: Transition {
                NumberAnimation { property: "y"; duration: 250; easing.type: Easing.OutCubic }
            }

            // "New Goal" shows the goals page; it does not open the editor.
            footer: Item {
                width: scroller.width
                height: 2 + 32 + 48
                Item {
                    objectName: "sidebarNewGoal"
                    y: 2
                    width: parent.width
                    height: 32
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 20
                        anchors.rightMargin: 16
                        spacing: 8
                        Rectangle {
                            Layout.preferredWidth: 22
                            Layout.preferredHeight: 22
                            radius: 11
                            color: Qt.rgba(sidebar.indigo.r, sidebar.indigo.g, sidebar.indigo.b, 0.15)
                            SymbolText {
                                anchors.centerIn: parent
                                symbol: "plus"
                                size: 10
                                weight: Font.Bold
                                color: sidebar.indigo
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: qsTr("New Goal")
                            font: ThemeManager.font(12, Font.Medium)
                            color: ThemeManager.textMuted
                            elide: Text.ElideRight
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: sidebar.select(AppDestination.Goals)
                    }
                }
            }
        }

        // Footer: the best current streak.
        SidebarDivider { Layout.fillWidth: true }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            spacing: 6

            SymbolText {
                symbol: "flame.fill"
                size: 11
                color: sidebar.amber
            }
            Text {
                textFormat: Text.PlainText
                objectName: "streakText"
                text: goalsModel.bestStreak >= 1 ? qsTr("%1 day streak").arg(goalsModel.bestStreak)
                                                 : qsTr("Start your streak")
                Layout.fillWidth: true
                font: ThemeManager.font(11, Font.Medium)
                color: goalsModel.bestStreak >= 1 ? sidebar.amber : ThemeManager.textMuted
                elide: Text.ElideRight
            }
            Text {
                textFormat: Text.PlainText
                visible: goalsModel.bestStreak >= 1
                text: "🔥"
                font.pixelSize: 12
            }
        }
    }
}
