import QtQuick
import Velmora

// A statistic tile: icon tile, large value, title and optional subtitle. It
// lifts and glows while the pointer is over it and fades in index × 0.07 s
// after it is first shown. Takes the whole width it is offered.
StaggeredAppearModifier {
    id: root

    property string title
    property string value
    property var subtitle: null
    property string icon
    property color color: DesignTokens.paletteIndigo
    property int index: 0
    readonly property bool isHovered: hover.hovered
    readonly property bool _hasSubtitle: subtitle !== null && subtitle !== undefined

    // One spring drives every hover look together.
    property real _hover: isHovered ? 1 : 0
    Behavior on _hover { SpringNumberAnimation {} }

    delay: index * 0.07
    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Item {
        anchors.fill: parent
        scale: 1 + 0.02 * root._hover

        // Shadow: black 0.5 r16 y6 at rest, the accent at 0.2 r24 y10 on hover.
        SoftGlow {
            x: 0
            y: 6 + 4 * root._hover
            width: parent.width
            height: parent.height
            glowRadius: 12 + 6 * root._hover
            spread: 0
            cornerRadius: 18 + glowRadius
            color: Qt.rgba(root.color.r * root._hover, root.color.g * root._hover,
                           root.color.b * root._hover, 0.5 - 0.3 * root._hover)
        }
        GradientRoundedRect {
            anchors.fill: parent
            radius: 18
            baseColor: DesignTokens.materialUltraThin
            fillColors: [DesignTokens.withOpacity(root.color, 0.08), DesignTokens.glassFillSubtle]
            borderWidth: 1
            borderColors: [DesignTokens.withOpacity(root.color, 0.2 + 0.2 * root._hover),
                           Qt.rgba(1, 1, 1, 0.06)]
        }

        Column {
            id: body
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            padding: 24
            spacing: 16

            Item {
                width: 40
                height: 40
                // At rest a sharp copy 4 px lower; on hover a soft glow.
                Rectangle {
                    y: 4
                    width: 40
                    height: 40
                    radius: 8
                    color: DesignTokens.withOpacity(root.color, 0.4)
                    opacity: 1 - root._hover
                }
                SoftGlow {
                    y: 4
                    width: 40
                    height: 40
                    glowRadius: 10
                    spread: 0
                    cornerRadius: 8 + glowRadius
                    color: DesignTokens.withOpacity(root.color, 0.4)
                    opacity: root._hover
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.15)
                }
                Icon {
                    anchors.centerIn: parent
                    symbol: root.icon
                    size: 17
                    color: root.color
                }
            }
            RollingText {
                objectName: "statValue"
                text: root.value
                font: ThemeManager.font(34, Font.Bold)
                color: ThemeManager.textPrimary
            }
            Column {
                spacing: 3
                Text {
                    text: root.title
                    textFormat: Text.PlainText
                    font: ThemeManager.font(12, Font.Medium)
                    color: ThemeManager.textSecondary
                }
                Text {
                    visible: root._hasSubtitle
                    text: root._hasSubtitle ? String(root.subtitle) : ""
                    textFormat: Text.PlainText
                    font: ThemeManager.font(11, Font.Normal)
                    color: DesignTokens.withOpacity(root.color, 0.75)
                }
            }
        }
    }
    HoverHandler {
        id: hover
    }
}
