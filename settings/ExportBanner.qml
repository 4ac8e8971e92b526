import QtQuick
import Velmora

// "Export saved to Desktop" (or why it was not) for two seconds at the top.
Item {
    id: root

    property bool shown: false
    property bool succeeded: true
    property string message

    implicitWidth: card.width
    implicitHeight: card.height
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard } }
    transform: Translate {
        y: root.shown ? 0 : -40
        Behavior on y { NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard } }
    }

    PremiumGlassModifier {
        id: card
        width: row.implicitWidth + 32
        height: row.implicitHeight + 32
        cornerRadius: 18
        intensity: 1
        accentColor: "white"

        // Opaque under the glass: the rows it floats over must not show
        // through its text.
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: ThemeManager.backgroundElevated
            z: -1
        }

        Row {
            id: row
            x: 16
            y: 16
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: root.succeeded ? "checkmark.circle.fill" : "exclamationmark.triangle.fill"
                size: 15
                color: root.succeeded ? DesignTokens.paletteEmeraldAlt : DesignTokens.paletteCrimson
            }
            Text {
                textFormat: Text.PlainText
                objectName: "exportBannerText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.message
                font: ThemeManager.font(13, Font.Medium)
                color: ThemeManager.textPrimary
            }
        }
    }
}
