import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Every standard control in the Velmora control style, with a menu and a
// tooltip open and the keyboard focus on one button, for pictures:
//   theme_gallery_shot out.png Midnight Manrope 1500 theme/tests/ControlsGallery.qml
ApplicationWindow {
    id: window
    width: 1000
    height: 640
    visible: true
    color: ThemeManager.backgroundPrimary
    font: ThemeManager.font(13)
    title: "Velmora controls"

    GridLayout {
        anchors.fill: parent
        anchors.margins: 32
        columns: 3
        columnSpacing: 32
        rowSpacing: 20

        Label { text: "Buttons"; font: ThemeManager.font(11, Font.Medium); color: ThemeManager.textSecondary; Layout.columnSpan: 3 }
        RowLayout {
            Layout.columnSpan: 3
            spacing: 12
            Button { text: "Cancel" }
            Button { id: focused; text: "Focused" }
            Button { text: "Save"; ControlStyle.prominent: true }
            Button { text: "Delete"; icon.name: "trash"; ControlStyle.destructive: true }
            Button { text: "Disabled"; enabled: false }
            ToolButton { icon.name: "gearshape" }
        }

        ColumnLayout {
            spacing: 12
            Switch { text: "Off" }
            Switch { text: "Set a deadline"; checked: true; ControlStyle.tint: DesignTokens.palettePurple }
            Switch {
                text: "This goal requires money"; checked: true
                icon.name: "dollarsign.circle.fill"; icon.color: DesignTokens.paletteEmerald
                ControlStyle.tint: DesignTokens.paletteEmerald
            }
            CheckBox { text: "Check box" }
            CheckBox { text: "Checked"; checked: true }
            RadioButton { text: "Choice"; checked: true }
        }

        ColumnLayout {
            spacing: 12
            TextField { placeholderText: "Search goals..."; Layout.preferredWidth: 240 }
            TextField { text: "Run a half marathon"; Layout.preferredWidth: 240 }
            TextArea { text: "Three runs a week,\none long run on Sunday."; Layout.preferredWidth: 240 }
            ComboBox { model: ["Deadline", "Priority", "Progress", "Title", "Newest"]; Layout.preferredWidth: 140 }
            SpinBox { value: 3; to: 10 }
        }

        ColumnLayout {
            spacing: 14
            Slider { value: 0.4; Layout.preferredWidth: 220 }
            ProgressBar { value: 0.65; Layout.preferredWidth: 220 }
            Label { text: "A label in the theme's text colour" }
            Button {
                id: tipped
                text: "Hover for a tooltip"
            }
            ScrollView {
                Layout.preferredWidth: 220
                Layout.preferredHeight: 90
                Column {
                    Repeater {
                        model: 12
                        Label { required property int index; text: "Line " + (index + 1) }
                    }
                }
            }
        }
    }

    Menu {
        id: menu
        x: 600
        y: 440
        MenuItem { text: "Mark as Achieved"; icon.name: "trophy.fill" }
        MenuSeparator {}
        MenuItem { text: "Delete Goal"; icon.name: "trash"; ControlStyle.destructive: true }
    }

    Component.onCompleted: {
        menu.open()
        focused.forceActiveFocus(Qt.TabFocusReason)
        tipped.ToolTip.show("Mark as Achieved")
    }
}
