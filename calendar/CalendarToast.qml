import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Velmora

// A short message (the confirmation after carrying a task forward): it rises
// in from the bottom edge and falls back out when it is done.
Item {
    id: root

    property string message
    property bool shown: false
    property string symbol: "arrow.right.to.line"

    width: capsule.width
    height: capsule.height + 24
    // Kept while it leaves, so the text does not vanish mid-slide.
    property string shownText: ""
    onMessageChanged: if (message.length > 0) shownText = message

    Rectangle {
        id: capsule
        width: toastRow.implicitWidth + 32
        height: toastRow.implicitHeight + 20
        radius: height / 2
        color: DesignTokens.withOpacity(ThemeManager.backgroundTertiary, 0.95)
        y: root.shown ? 0 : root.height + 8
        opacity: root.shown ? 1 : 0
        visible: opacity > 0
        layer.enabled: visible
        layer.effect: DropShadow {
            color: Qt.rgba(0, 0, 0, 0.25)
            radius: 8
            samples: 17
            verticalOffset: 4
            horizontalOffset: 0
            transparentBorder: true
        }
        Behavior on y { NumberAnimation { duration: root.shown ? 350 : 300; easing.type: root.shown ? Easing.OutBack : Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: root.shown ? 250 : 300; easing.type: Easing.OutCubic } }

        Row {
            id: toastRow
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: root.symbol
                size: 12
                color: "white"
            }
            Text {
                textFormat: Text.PlainText
                objectName: "toastText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.shownText
                font: ThemeManager.font(13, Font.Medium)
                color: "white"
            }
        }
    }
}
