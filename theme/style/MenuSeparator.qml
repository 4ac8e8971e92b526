import QtQuick
import QtQuick.Templates as T
import Velmora

T.MenuSeparator {
    id: control
    ControlStyle.ownLocale: true

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    verticalPadding: 4
    horizontalPadding: 8

    contentItem: Rectangle {
        implicitWidth: 160
        implicitHeight: 1
        color: DesignTokens.glassBorder
    }
}
