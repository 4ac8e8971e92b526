import QtQuick
import QtQuick.Templates as T
import Velmora

// A menu-style picker: the current choice with a chevron on a faint glass
// field; its list opens as a dark menu with a check mark on the current row.
// Space, Return and the arrow keys open it and move through it; Escape closes.
T.ComboBox {
    id: control
    ControlStyle.ownLocale: true

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    leftPadding: 10
    rightPadding: 10 + indicator.width + spacing
    topPadding: 5
    bottomPadding: 5
    spacing: 6
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    font: ThemeManager.font(13, Font.Medium)

    Keys.onReturnPressed: event => {
        if (!control.popup.visible) {
            control.popup.open()
            event.accepted = true
        } else {
            event.accepted = false
        }
    }

    delegate: MenuItem {
        width: ListView.view ? ListView.view.width : implicitWidth
        text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole])
                               : modelData
        checked: control.currentIndex === index
        highlighted: control.highlightedIndex === index
        font: control.font
        hoverEnabled: control.hoverEnabled
    }

    indicator: Icon {
        x: control.mirrored ? control.leftPadding : control.width - width - 10
        y: control.topPadding + (control.availableHeight - height) / 2
        symbol: "chevron.down"
        size: 11
        color: ThemeManager.textSecondary
    }

    contentItem: Text {
        textFormat: Text.PlainText
        text: control.displayText
        font: control.font
        color: ThemeManager.textPrimary
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        opacity: control.enabled ? 1 : 0.5
    }

    background: Rectangle {
        implicitWidth: 100
        implicitHeight: 30
        radius: 8
        color: Qt.rgba(1, 1, 1, control.down ? 0.12 : control.hovered ? 0.09 : 0.05)
        border.width: 1
        border.color: control.popup.visible ? ThemeManager.accentColor : DesignTokens.glassBorder
    }

    popup: T.Popup {
        y: control.height + 4
        width: Math.max(control.width, contentItem.implicitWidth + leftPadding + rightPadding)
        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding,
                         control.Window.height - topMargin - bottomMargin)
        topMargin: 8
        bottomMargin: 8
        padding: 5

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            implicitWidth: {
                let widest = 0
                for (let i = 0; i < count; ++i) {
                    const row = itemAtIndex(i)
                    if (row)
                        widest = Math.max(widest, row.implicitWidth)
                }
                return widest
            }
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            ScrollIndicator.vertical: ScrollIndicator {}
        }

        background: MenuSurface {}

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 90 }
        }
    }

    FocusRing { radius: 10 }
}
