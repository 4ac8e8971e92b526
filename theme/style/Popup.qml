import QtQuick
import QtQuick.Templates as T
import Velmora

// A raised surface with rounded corners; modal ones dim the window.
T.Popup {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 12
    font: ThemeManager.font(13)

    background: MenuSurface { radius: 12 }

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }
    T.Overlay.modeless: Rectangle { color: Qt.rgba(0, 0, 0, 0.2) }
}
