import QtQuick
import QtQuick.Templates as T
import Velmora

// A multi-line field. Tab and Shift+Tab move on to the next or previous
// field as everywhere else instead of typing a tab into the text; inside a
// ScrollView it keeps the view's own scrolling.
T.TextArea {
    id: control

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset,
                            placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight + topInset + bottomInset,
                             placeholder.implicitHeight + topPadding + bottomPadding)
    padding: 8
    font: ThemeManager.font(13)
    color: ThemeManager.textPrimary
    placeholderTextColor: ThemeManager.textMuted
    selectionColor: DesignTokens.withOpacity(ThemeManager.accentColor, 0.55)
    selectedTextColor: "white"
    selectByMouse: true
    wrapMode: TextEdit.Wrap

    Keys.onTabPressed: event => FocusChain.move(control, true, event)
    Keys.onBacktabPressed: event => FocusChain.move(control, false, event)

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
        horizontalAlignment: control.horizontalAlignment
        verticalAlignment: control.verticalAlignment
        elide: Text.ElideRight
        renderType: control.renderType
        visible: !control.length && !control.preeditText && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    }

    background: Rectangle {
        objectName: "styleFieldBackground"
        implicitWidth: 200
        implicitHeight: 60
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
