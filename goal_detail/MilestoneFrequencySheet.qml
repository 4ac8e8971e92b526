import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Picks, changes or clears one milestone's check-in frequency. The sheet only
// reports the choice ("" for "Clear") and asks to be closed.
Item {
    id: root

    property string milestoneTitle
    // The stored frequency when it names one of the cases, else "".
    property string currentFrequency
    property color goalColor: "#8B5CF6"
    property var frequencies: []

    signal selected(string raw)
    signal dismissRequested()

    // The sheet host draws the surface (backgroundSecondary, rounded).

    // Seven rows are a little taller than the sheet: they scroll, while the
    // footer's buttons stay in view below them.
    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: column.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: column
                x: 32; y: 32
                width: scroller.width - 64
                spacing: 32

                RowLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    ColumnLayout {
                        spacing: 4
                        Layout.alignment: Qt.AlignTop
                        Label {
                            text: "Frequency"
                            font: ThemeManager.font(20, Font.Bold)
                            color: ThemeManager.textPrimary
                        }
                        Label {
                            text: root.milestoneTitle.length > 0 ? root.milestoneTitle : "Untitled Milestone"
                            font: ThemeManager.font(13, Font.Normal)
                            color: ThemeManager.textSecondary
                        }
                    }
                    Item { Layout.fillWidth: true }
                    IconButton {
                        Layout.alignment: Qt.AlignTop
                        objectName: "closeButton"
                        symbol: "xmark.circle.fill"
                        iconSize: 20
                        iconColor: ThemeManager.textMuted
                        onClicked: root.dismissRequested()
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.frequencies
                        delegate: Rectangle {
                            id: row
                            required property var modelData
                            readonly property bool chosen: root.currentFrequency === modelData.raw
                            readonly property color tint: modelData.color
                            objectName: "frequency_" + modelData.raw
                            Layout.fillWidth: true
                            implicitHeight: line.implicitHeight + 32
                            radius: 12
                            color: chosen ? Qt.rgba(tint.r, tint.g, tint.b, 0.12)
                                          : (rowMouse.containsMouse ? Qt.lighter(ThemeManager.backgroundTertiary, 1.15)
                                                                    : ThemeManager.backgroundTertiary)
                            border.width: 1
                            border.color: chosen ? Qt.rgba(tint.r, tint.g, tint.b, 0.4) : "transparent"
                            RowLayout {
                                id: line
                                anchors.fill: parent
                                anchors.margins: 16
                                spacing: 16
                                Icon { Layout.preferredWidth: 28; symbol: row.modelData.symbol; size: 16; color: row.tint }
                                Label {
                                    text: row.modelData.raw
                                    font: ThemeManager.font(14, Font.Medium)
                                    color: ThemeManager.textPrimary
                                }
                                Item { Layout.fillWidth: true }
                                Icon { visible: row.chosen; symbol: "checkmark.circle.fill"; size: 16; color: row.tint }
                            }
                            // A row is one stop of the sheet's Tab order; Space
                            // or Return chooses it.
                            activeFocusOnTab: true
                            Keys.onSpacePressed: rowMouse.choose()
                            Keys.onReturnPressed: rowMouse.choose()
                            Keys.onEnterPressed: rowMouse.choose()
                            FocusRing { radius: 16 }
                            MouseArea {
                                id: rowMouse
                                function choose() {
                                    root.selected(row.modelData.raw)
                                    root.dismissRequested()
                                }
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: choose()
                            }
                        }
                    }
                }
            }
        }
        RowLayout {
            objectName: "footer"
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            Layout.topMargin: 16
            Layout.bottomMargin: 24
            TextButton {
                objectName: "clearButton"
                visible: root.currentFrequency.length > 0
                text: "Clear"
                font: ThemeManager.font(13, Font.Medium)
                textColor: DesignTokens.paletteRose
                onClicked: {
                    root.selected("")
                    root.dismissRequested()
                }
            }
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "cancelButton"
                text: "Cancel"
                font: ThemeManager.font(13, Font.Medium)
                textColor: ThemeManager.textSecondary
                onClicked: root.dismissRequested()
            }
        }
    }
}
