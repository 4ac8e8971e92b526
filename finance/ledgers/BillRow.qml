import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One bill in the month shown: its category, due day and method, the amount,
// the paid toggle and, while the pointer is over it, the delete button.
Rectangle {
    id: row

    required property string key
    required property string name
    required property string category
    required property string icon
    required property string dueText
    required property string methodText
    required property bool methodIsCard
    required property string amountText
    required property bool isPaid

    signal togglePaid()
    signal deleteRequested()

    readonly property bool isHovered: hover.hovered

    implicitHeight: body.implicitHeight + 32
    radius: 12
    color: ThemeManager.backgroundSecondary

    HoverHandler { id: hover }

    RowLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        Rectangle {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: 18
            color: DesignTokens.withOpacity(DesignTokens.paletteCrimson, 0.15)
            Icon { anchors.centerIn: parent; symbol: row.icon; size: 14; color: DesignTokens.paletteCrimson }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "billName"
                Layout.fillWidth: true
                text: row.name
                elide: Text.ElideRight
                font: ThemeManager.font(14, Font.Medium)
                color: row.isPaid ? ThemeManager.textMuted : ThemeManager.textPrimary
                // Struck through while paid, in the muted colour.
                Rectangle {
                    visible: row.isPaid
                    y: parent.height / 2
                    width: Math.min(parent.contentWidth, parent.width)
                    height: 1
                    color: ThemeManager.textMuted
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Label {
                    text: row.category
                    font: ThemeManager.font(11, Font.Medium)
                    color: ThemeManager.textMuted
                }
                Label { text: "\u00B7"; color: ThemeManager.textMuted }
                Label {
                    objectName: "billDue"
                    text: row.dueText
                    font: ThemeManager.font(11, Font.Medium)
                    color: ThemeManager.textMuted
                }
                Label { visible: row.methodText.length > 0; text: "\u00B7"; color: ThemeManager.textMuted }
                Label {
                    objectName: "billMethod"
                    Layout.fillWidth: true
                    visible: row.methodText.length > 0
                    text: row.methodText
                    elide: Text.ElideRight
                    font: ThemeManager.font(11, Font.Medium)
                    color: row.methodIsCard ? DesignTokens.palettePurple : ThemeManager.textMuted
                }
                Item { Layout.fillWidth: true; visible: row.methodText.length === 0 }
            }
        }

        Label {
            objectName: "billAmount"
            text: row.amountText
            font: ThemeManager.font(14, Font.Medium)
            color: row.isPaid ? ThemeManager.textMuted : ThemeManager.textPrimary
        }

        AbstractButton {
            id: paidToggle
            objectName: "paidToggle"
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            leftPadding: 8
            rightPadding: 8
            topPadding: 4
            bottomPadding: 4
            Accessible.name: row.isPaid ? "Paid" : "Mark Paid"
            contentItem: RowLayout {
                spacing: 4
                Icon {
                    symbol: row.isPaid ? "checkmark.circle.fill" : "circle"
                    size: 13
                    color: row.isPaid ? DesignTokens.paletteEmeraldAlt : ThemeManager.textSecondary
                }
                Label {
                    objectName: "paidLabel"
                    text: row.isPaid ? "Paid" : "Mark Paid"
                    font: ThemeManager.font(11, Font.Medium)
                    color: row.isPaid ? DesignTokens.paletteEmeraldAlt : ThemeManager.textSecondary
                }
            }
            background: Rectangle {
                radius: height / 2
                color: row.isPaid ? DesignTokens.withOpacity(DesignTokens.paletteEmeraldAlt, 0.15)
                                  : ThemeManager.backgroundTertiary
            }
            opacity: down ? 0.6 : 1
            onClicked: row.togglePaid()
            FocusRing { radius: height / 2 }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }

        IconButton {
            id: deleteButton
            objectName: "deleteBill"
            // Kept in the layout so the row does not jump when it appears;
            // keyboard users reach it whenever it holds focus.
            opacity: row.isHovered || activeFocus ? 1 : 0
            enabled: row.isHovered || activeFocus
            symbol: "trash"
            iconSize: 12
            iconColor: DesignTokens.paletteCrimson
            Accessible.name: "Delete bill"
            ToolTip.visible: hovered
            ToolTip.text: "Delete bill"
            onClicked: row.deleteRequested()
            Behavior on opacity { SpringNumberAnimation { spring: "springSnappy" } }
            FocusRing { radius: 6 }
        }
    }
}
