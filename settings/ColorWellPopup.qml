import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The colour well's panel: hue, saturation and brightness, reported at every
// change while the user drags. No opacity: the base colour is opaque.
Popup {
    id: root

    property color color: "#4F46E5"
    signal picked(color value)

    component Caption: Text {
        textFormat: Text.PlainText
        font: ThemeManager.font(11, Font.Medium)
        color: ThemeManager.textSecondary
    }

    padding: 16
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    function pick() {
        root.picked(Qt.hsva(hue.value, saturation.value, brightness.value, 1))
    }

    onAboutToShow: {
        hue.value = Math.max(0, root.color.hsvHue)
        saturation.value = root.color.hsvSaturation
        brightness.value = root.color.hsvValue
    }

    background: Rectangle {
        radius: 12
        color: ThemeManager.backgroundElevated
        border.width: 1
        border.color: DesignTokens.glassBorder
    }

    contentItem: GridLayout {
        columns: 2
        columnSpacing: 12
        rowSpacing: 8

        Caption { text: "Hue" }
        Slider {
            id: hue
            objectName: "hueSlider"
            Layout.preferredWidth: 200
            Accessible.name: "Hue"
            from: 0; to: 1
            onMoved: root.pick()
        }
        Caption { text: "Saturation" }
        Slider {
            id: saturation
            objectName: "saturationSlider"
            Layout.preferredWidth: 200
            Accessible.name: "Saturation"
            from: 0; to: 1
            onMoved: root.pick()
        }
        Caption { text: "Brightness" }
        Slider {
            id: brightness
            objectName: "brightnessSlider"
            Layout.preferredWidth: 200
            Accessible.name: "Brightness"
            from: 0; to: 1
            onMoved: root.pick()
        }
        Rectangle {
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.preferredHeight: 24
            radius: 6
            color: root.color
            border.width: 1
            border.color: DesignTokens.glassBorder
        }
    }
}
