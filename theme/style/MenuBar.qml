import QtQuick
import QtQuick.Templates as T
import Velmora

T.MenuBar {
    id: control
    ControlStyle.ownLocale: true

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 2
    font: ThemeManager.font(13)

    delegate: MenuBarItem {}

    contentItem: Row {
        spacing: control.spacing
        Repeater { model: control.contentModel }
    }

    background: Rectangle {
        implicitHeight: 28
        color: ThemeManager.backgroundSecondary
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: DesignTokens.glassFill
        }
    }
}
