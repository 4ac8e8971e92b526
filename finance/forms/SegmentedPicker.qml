import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A row of segments standing for the values of a small vocabulary, with the
// picker's title at its leading side when it has one. A value outside the
// vocabulary selects no segment. Each segment takes the keyboard in turn.
RowLayout {
    id: root

    property string title
    // [{value, label}]
    property var items: []
    property string currentValue

    signal activated(string value)

    spacing: 10

    Text {
        textFormat: Text.PlainText
        visible: root.title.length > 0
        text: root.title
        font: ThemeManager.font(13)
        color: ThemeManager.textPrimary
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: segments.implicitHeight + 4
        implicitWidth: segments.implicitWidth + 4
        radius: 8
        color: ThemeManager.backgroundTertiary

        RowLayout {
            id: segments
            anchors.fill: parent
            anchors.margins: 2
            spacing: 2
            Repeater {
                model: root.items
                AbstractButton {
                    id: segment
                    required property var modelData
                    readonly property bool current: modelData.value === root.currentValue
                    objectName: "segment_" + modelData.value
                    // Shares the row by the length of its label, so no
                    // label is cut while there is room for all of them.
                    Layout.fillWidth: true
                    Layout.preferredWidth: implicitWidth
                    text: modelData.label
                    topPadding: 5
                    bottomPadding: 5
                    leftPadding: 6
                    rightPadding: 6
                    checkable: false
                    Accessible.role: Accessible.RadioButton
                    Accessible.checked: current
                    onClicked: root.activated(modelData.value)
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: segment.text
                        font: ThemeManager.font(12, Font.Medium)
                        color: segment.current ? "white" : ThemeManager.textSecondary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    background: Rectangle {
                        radius: 6
                        color: segment.current ? Qt.rgba(1, 1, 1, 0.16)
                                               : (segment.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent")
                        Behavior on color { ColorAnimation { duration: 150 } }
                    }
                }
            }
        }
    }
}
