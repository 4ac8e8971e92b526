import QtQuick
import QtQuick.Templates as T
import Velmora

// A one-line field on the theme's tertiary surface; its edge takes the accent
// while it has focus. A page that draws its own box (background: null or its
// own) still gets the focus ring around the field.
T.TextField {
    id: control

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             placeholder.implicitHeight + topPadding + bottomPadding)
    padding: 6
    leftPadding: 10
    rightPadding: 10
    font: ThemeManager.font(13)
    color: ThemeManager.textPrimary
    placeholderTextColor: ThemeManager.textMuted
    selectionColor: DesignTokens.withOpacity(ThemeManager.accentColor, 0.55)
    selectedTextColor: "white"
    selectByMouse: true
    verticalAlignment: TextInput.AlignVCenter

    Text {
        id: placeholder
        textFormat: Text.PlainText
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        horizontalAlignment: control.horizontalAlignment
        elide: Text.ElideRight
        renderType: control.renderType
        visible: !control.length && !control.preeditText && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    }

    background: Rectangle {
        objectName: "styleFieldBackground"
        implicitWidth: 160
        implicitHeight: 30
        radius: 8
        color: ThemeManager.backgroundTertiary
        border.width: 1
        border.color: control.activeFocus ? ThemeManager.accentColor : DesignTokens.glassBorder
        Behavior on border.color { ColorAnimation { duration: 120 } }
    }

    FocusRing {
        // The style's own field shows focus on its edge; a field the page
        // boxes itself shows the ring when Tab reaches it.
        shown: control.activeFocus
               && (control.focusReason === Qt.TabFocusReason || control.focusReason === Qt.BacktabFocusReason)
               && !(control.background && control.background.objectName === "styleFieldBackground")
        radius: control.background && control.background.radius !== undefined
                ? control.background.radius + gap + border.width : 8
    }
}
