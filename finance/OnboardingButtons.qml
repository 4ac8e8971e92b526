import QtQuick
import QtQuick.Layouts
import Velmora

// "Skip" at the leading end, "Next →" at the trailing end.
RowLayout {
    id: root

    property color tint
    signal skipped()
    signal next()

    TextButton {
        objectName: "onboardingSkipButton"
        text: "Skip"
        font: ThemeManager.font(14, Font.Medium)
        textColor: ThemeManager.textMuted
        onClicked: root.skipped()
    }
    Item { Layout.fillWidth: true }
    FilledButton {
        objectName: "onboardingNextButton"
        text: "Next →"
        font: ThemeManager.font(14, Font.Medium)
        fillColor: root.tint
        onClicked: root.next()
    }
}
