import QtQuick
import QtQuick.Controls
import Velmora

// The small card of the stand-in overlays: a title, a line and one button.
Rectangle {
    id: card

    property string title
    property string subtitle
    property string buttonText

    signal activated()

    width: 420
    height: column.implicitHeight + 64
    radius: 20
    color: ThemeManager.backgroundSecondary
    border.color: Qt.rgba(1, 1, 1, 0.13)

    // Clicks on the card itself do not reach the backdrop.
    MouseArea {
        anchors.fill: parent
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 12

        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.title
            font: ThemeManager.font(24, Font.Bold)
            color: ThemeManager.textPrimary
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: card.subtitle
            font: ThemeManager.font(14, Font.Normal)
            color: ThemeManager.textSecondary
        }
        Item { width: 1; height: 8 }
        Button {
            id: button
            objectName: "overlayButton"
            width: parent.width
            height: 48
            text: card.buttonText
            onClicked: card.activated()
            contentItem: Text {
                textFormat: Text.PlainText
                text: button.text
                font: ThemeManager.font(15, Font.Medium)
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: 12
                opacity: button.down ? 0.85 : 1
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#9333EA" }
                    GradientStop { position: 1; color: Qt.rgba(0x08 / 255, 0x91 / 255, 0xB2 / 255, 0.8) }
                }
            }
        }
    }
}
