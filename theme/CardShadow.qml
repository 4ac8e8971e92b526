import QtQuick
import Velmora

// A soft shadow behind a rounded card, drawn without sampling the card (a
// soft glow), so it costs nothing per frame. Place it before the card
// as a sibling: CardShadow { target: card }.
SoftGlow {
    id: root

    property Item target
    property real cardRadius: 16
    property real shadowRadius: DesignTokens.cardShadowRadius
    property real offsetX: DesignTokens.cardShadowX
    property real offsetY: DesignTokens.cardShadowY

    x: target ? target.x + offsetX : 0
    y: target ? target.y + offsetY : 0
    width: target ? target.width : 0
    height: target ? target.height : 0
    scale: target ? target.scale : 1
    glowRadius: shadowRadius * 0.75
    spread: 0
    color: DesignTokens.cardShadowColor
    cornerRadius: root.cardRadius + glowRadius
}
