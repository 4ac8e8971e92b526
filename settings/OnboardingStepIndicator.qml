import QtQuick
import Velmora

// Four capsules; the current page's is wide and filled indigo to violet.
Row {
    id: root

    property int step: 0

    spacing: 8

    Repeater {
        model: 4
        delegate: Rectangle {
            required property int index
            readonly property bool current: index === root.step
            width: current ? 28 : 8
            height: 8
            radius: 4
            color: ThemeManager.backgroundElevated
            Behavior on width { NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard } }
            Rectangle {
                anchors.fill: parent
                radius: 4
                opacity: parent.current ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard } }
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: DesignTokens.paletteIndigo }
                    GradientStop { position: 1; color: DesignTokens.paletteViolet }
                }
            }
        }
    }
}
