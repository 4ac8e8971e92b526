import QtQuick
import Qt5Compat.GraphicalEffects
import Velmora

// The frosted card surface: a translucent fill under the content and a
// diagonal accent-tinted border over it, both scaled by intensity, the
// content cut along the rounded corners. No shadow, padding or animation:
// pages add CardShadow themselves.
//   PremiumGlassModifier { cornerRadius: 16; intensity: 1; accentColor: c; <content> }
// The content fills the surface (anchors.fill: parent) or sizes it.
Item {
    id: root

    property real cornerRadius: 16
    property real intensity: 1
    property color accentColor: DesignTokens.paletteIndigo
    // Whether the content is cut along the rounded corners. The cut draws the
    // content into a layer of its own and masks it; content kept clear of
    // the corners (padded at least by the corner radius) needs neither.
    property bool clipsContent: true
    default property alias content: holder.data

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    // The ultra-thin material (lighter than the backdrop, mostly clear) with
    // the glass fill over it, blended onto the window as one fill.
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: ComponentRules.layeredColor(DesignTokens.withOpacity(DesignTokens.glassFillSubtle, root.intensity),
                                           DesignTokens.materialUltraThin)
    }
    // Content that reaches past a rounded corner (a picture, a full-bleed
    // band) is cut along it, as the surface's edge is.
    Rectangle {
        id: clipShape
        anchors.fill: parent
        radius: root.cornerRadius
        visible: false
    }
    Item {
        id: holder
        objectName: "glassContent"
        anchors.fill: parent
        layer.enabled: root.clipsContent
        layer.effect: OpacityMask { maskSource: clipShape }
    }
    GradientRoundedRect {
        anchors.fill: parent
        radius: root.cornerRadius
        borderWidth: 1
        borderColors: [
            DesignTokens.withOpacity(root.accentColor, root.intensity * 0.25),
            Qt.rgba(1, 1, 1, root.intensity * 0.1),
            DesignTokens.withOpacity(root.accentColor, root.intensity * 0.05)
        ]
    }
}
