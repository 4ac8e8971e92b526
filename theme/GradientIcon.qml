import QtQuick
import Qt5Compat.GraphicalEffects
import Velmora

// A symbol painted with a linear gradient from its top-leading to its
// bottom-trailing corner.
Item {
    id: root

    property string symbol
    property real size: 14
    property color startColor: "white"
    property color endColor: "white"

    implicitWidth: glyph.implicitWidth
    implicitHeight: glyph.implicitHeight

    Icon {
        id: glyph
        anchors.fill: parent
        symbol: root.symbol
        size: root.size
        visible: false
    }
    LinearGradient {
        anchors.fill: parent
        source: glyph
        start: Qt.point(0, 0)
        end: Qt.point(width, height)
        gradient: Gradient {
            GradientStop { position: 0; color: root.startColor }
            GradientStop { position: 1; color: root.endColor }
        }
    }
}
