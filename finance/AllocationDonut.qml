import QtQuick
import QtQuick.Shapes
import Velmora

// The donut: its sectors, one shape per colour ([{color, path}]), with the
// month's income in the middle, or a plain ring when there is nothing to
// share out.
Item {
    id: root

    property var slices: []
    property string centreText

    implicitWidth: 120
    implicitHeight: 120

    Rectangle {
        visible: root.slices.length === 0
        anchors.fill: parent
        anchors.margins: 9
        radius: width / 2
        color: "transparent"
        border.width: 18
        border.color: ThemeManager.backgroundTertiary
    }

    // One multisampled layer smooths every sector's edge.
    Item {
        anchors.fill: parent
        layer.enabled: root.slices.length > 0
        layer.samples: 4
        Repeater {
            model: root.slices
            delegate: Shape {
                required property var modelData
                width: 120
                height: 120
                ShapePath {
                    strokeWidth: -1
                    fillColor: modelData.color
                    fillRule: ShapePath.OddEvenFill
                    PathSvg { path: modelData.path }
                }
            }
        }
    }

    Column {
        visible: root.slices.length > 0
        anchors.centerIn: parent
        width: 75
        spacing: 1
        Text {
            textFormat: Text.PlainText
            objectName: "donutCentreFigure"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.centreText
            font: ThemeManager.font(11, Font.Bold)
            color: ThemeManager.textPrimary
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            maximumLineCount: 1
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "income"
            font: ThemeManager.font(9)
            color: ThemeManager.textMuted
        }
    }
}
