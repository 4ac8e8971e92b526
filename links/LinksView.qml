import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Saved links grouped by category: a header with the count and "Add Link", a
// sidebar of categories that filters the list, and the grouped list of rows,
// or an invitation to add the first link. The page starts afresh (on "All
// Links") each time it is shown.
Item {
    id: page
    // Its background hides the window's backdrop wholly (the window keeps
    // such a page as one picture while it rests).
    readonly property bool coversBackdrop: ThemeManager.backgroundPrimary.a === 1
    objectName: "linksPage"

    readonly property LinksViewModel viewModel: linksModel

    LinksViewModel { id: linksModel }
    // Opens on the turn after the frame that first shows the page. A page
    // switched to comes in from transparent, so that frame shows none of
    // the rows; they are made behind it rather than holding it back.
    FirstFrameGate { id: firstFrame }

    // Opens the form: for a new link with no id, else for that link.
    function openForm(linkId) {
        sheet.linkId = linkId
        sheet.open()
    }

    Rectangle { anchors.fill: parent; color: ThemeManager.backgroundPrimary }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            spacing: 16
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: "Links"
                    elide: Text.ElideRight
                    font: ThemeManager.font(22, Font.DemiBold)
                    color: ThemeManager.textPrimary
                }
                Label {
                    objectName: "linksCountText"
                    Layout.fillWidth: true
                    text: linksModel.countText
                    elide: Text.ElideRight
                    font: ThemeManager.font(12, Font.Normal)
                    color: ThemeManager.textMuted
                }
            }
            AbstractButton {
                id: addButton
                objectName: "addLinkButton"
                leftPadding: 16; rightPadding: 16; topPadding: 8; bottomPadding: 8
                scale: pressed ? 0.97 : 1.0
                Behavior on scale { NumberAnimation { duration: 80; easing.type: Easing.InOutQuad } }
                Accessible.name: "Add Link"
                onClicked: page.openForm("")
                contentItem: RowLayout {
                    spacing: 6
                    Icon { name: "plus"; size: 11; color: "white" }
                    Text {
                        textFormat: Text.PlainText
                        text: "Add Link"
                        font: ThemeManager.font(13, Font.Medium)
                        color: "white"
                    }
                }
                background: Rectangle {
                    radius: 12
                    color: addButton.hovered ? Qt.lighter(DesignTokens.paletteSky, 1.08) : DesignTokens.paletteSky
                }
            }
        }

        // The empty state
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: linksModel.totalCount === 0
            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width - 64, 420)
                spacing: 16
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "link.badge.plus"
                    size: 48
                    color: DesignTokens.withOpacity(DesignTokens.paletteSky, 0.5)
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "No Links Yet"
                    font: ThemeManager.font(18, Font.DemiBold)
                    color: ThemeManager.textPrimary
                }
                Label {
                    Layout.fillWidth: true
                    text: "Save links by category to keep them organised."
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font: ThemeManager.font(13, Font.Normal)
                    color: ThemeManager.textMuted
                }
                AbstractButton {
                    id: firstLinkButton
                    objectName: "addFirstLinkButton"
                    Layout.alignment: Qt.AlignHCenter
                    leftPadding: 24; rightPadding: 24; topPadding: 9; bottomPadding: 9
                    scale: pressed ? 0.97 : 1.0
                    Behavior on scale { NumberAnimation { duration: 80; easing.type: Easing.InOutQuad } }
                    onClicked: page.openForm("")
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: "Add Your First Link"
                        font: ThemeManager.font(13, Font.Medium)
                        color: "white"
                    }
                    background: Rectangle {
                        radius: 12
                        color: firstLinkButton.hovered ? Qt.lighter(DesignTokens.paletteSky, 1.08) : DesignTokens.paletteSky
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: linksModel.totalCount > 0
            spacing: 0

            LinksSidebar {
                Layout.preferredWidth: 180
                Layout.fillHeight: true
                viewModel: linksModel
            }
            Rectangle {
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                color: DesignTokens.glassFill
            }

            ListView {
                id: list
                objectName: "linksList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: firstFrame.open ? linksModel.rows : null
                topMargin: 16
                bottomMargin: 16
                // Rows past the edge would be built in the background, and a
                // new category can drop those rows before they are done.
                cacheBuffer: 0
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                add: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 } }
                remove: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 160 } }
                displaced: Transition { NumberAnimation { property: "y"; duration: Motion.springSnappyDuration; easing: Motion.springSnappy } }

                delegate: Item {
                    id: entry
                    required property int index
                    required property string key
                    required property string kind
                    required property string text
                    required property string url
                    required property string objectId
                    required property bool isFirstGroup

                    width: ListView.view.width
                    height: kind === "header" ? header.y + header.implicitHeight + 8
                                              : row.implicitHeight + 8

                    Text {
                        id: header
                        visible: entry.kind === "header"
                        x: 32
                        // 24 between groups: the last row's own 8 and 16 more.
                        y: entry.isFirstGroup ? 0 : 16
                        width: parent.width - 64
                        // A link's row shows its title in the row below; laid
                        // out here as well, it would only be hidden.
                        text: entry.kind === "header" ? entry.text : ""
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        font.family: ThemeManager.fontFamily
                        font.pixelSize: 10
                        font.letterSpacing: 1.2
                        color: ThemeManager.textMuted
                    }
                    Loader {
                        id: row
                        active: entry.kind === "link"
                        x: 16
                        width: parent.width - 32
                        sourceComponent: LinkRow {
                            objectName: "linkRow_" + entry.text
                            title: entry.text
                            url: entry.url
                            onOpenRequested: linksModel.openLink(entry.objectId)
                            onEditRequested: page.openForm(entry.objectId)
                            onDeleteRequested: linksModel.deleteLink(entry.objectId)
                        }
                    }
                }
            }
        }
    }

    CalendarToast {
        objectName: "linksMessage"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        symbol: "exclamationmark.triangle.fill"
        message: linksModel.message
        shown: linksModel.showMessage
    }

    SheetPopup {
        id: sheet
        objectName: "linkFormSheet"
        property string linkId
        width: 440
        height: 560
        surfaceColor: ThemeManager.backgroundPrimary
        // The form grows with the list of categories; the sheet follows it.
        onAboutToShow: _wantedHeight = Qt.binding(() => sheetItem ? sheetItem.implicitHeight : 560)
        sheet: Component {
            LinkFormSheet {
                objectName: "linkForm"
                viewModel: linksModel
                linkId: sheet.linkId
                onClosed: sheet.close()
            }
        }
    }
}
