import QtQuick
import Velmora

// One section of the settings page: its caption above a glass card, fading
// in delay seconds after the page appears.
Item {
    id: root

    property string title
    property real delay: 0
    property real cardPadding: 24
    property real contentSpacing: 16
    default property alias content: body.data

    implicitHeight: column.implicitHeight

    StaggeredAppearModifier {
        anchors.fill: parent
        delay: root.delay

        Column {
            id: column
            width: parent.width
            spacing: 16

            Text {
                textFormat: Text.PlainText
                text: root.title.toUpperCase()
                font.family: ThemeManager.fontFamily
                font.pixelSize: 10
                font.letterSpacing: 1.2
                color: ThemeManager.textMuted
            }

            PremiumGlassModifier {
                width: parent.width
                height: body.implicitHeight + 2 * root.cardPadding
                cornerRadius: 18
                intensity: 1
                accentColor: "white"
                // The rows keep cardPadding from every edge, beyond the
                // corners' reach.
                clipsContent: root.cardPadding < cornerRadius

                Column {
                    id: body
                    x: root.cardPadding
                    y: root.cardPadding
                    width: parent.width - 2 * root.cardPadding
                    spacing: root.contentSpacing
                }
            }
        }
    }
}
