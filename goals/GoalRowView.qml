import QtQuick
import QtQuick.Controls
import Velmora

// One active goal in list mode. It draws the figures it is given and reports
// clicks through its signals; it never writes to the store.
Item {
    id: root

    property string titleText
    property bool isHidden: false
    property bool isSelected: false
    property string categoryText
    property color goalColor: "#8B5CF6"
    property int priority: 2
    property double progress: 0
    property string percentText: "0%"
    property int streak: 0
    property bool needsMoney: false
    property string moneyText
    property bool hasDeadline: false
    property string deadlineText
    property string deadlineTone
    property string effortText: "0/0"
    property bool isHovered: false

    signal tapped()
    signal toggleHidden()
    signal deleteRequested()
    signal achieveRequested()

    implicitHeight: Math.max(52, figures.implicitHeight, efforts.implicitHeight) + 32
    // A row is one stop of the page's Tab order: Space or Return opens it,
    // the menu key offers its context menu.
    activeFocusOnTab: true
    Keys.onSpacePressed: root.tapped()
    Keys.onReturnPressed: root.tapped()
    Keys.onEnterPressed: root.tapped()
    Keys.onMenuPressed: contextMenu.get().popup(root, 24, root.height / 2)
    // Hover and selection each move on their own spring; the looks that
    // follow them are drawn from these two figures.
    property real hoverAmount: isHovered ? 1 : 0
    property real selectAmount: isSelected ? 1 : 0
    Behavior on hoverAmount { SpringNumberAnimation { spring: "springStandard" } }
    Behavior on selectAmount { SpringNumberAnimation { spring: "springStandard" } }

    scale: 1 + 0.005 * hoverAmount

    // The resting shadow and the selected one crossfade: two fixed glows
    // rather than one re-blurred on every frame.
    SoftGlow {
        anchors.fill: card
        anchors.topMargin: 3
        anchors.bottomMargin: -3
        glowRadius: 6
        spread: 0.1
        cornerRadius: 18 + glowRadius
        color: Qt.rgba(0, 0, 0, 0.35)
        opacity: Math.max(0, 1 - root.selectAmount)
    }
    // The selected glow is made only while it shows: one row at most is
    // selected, and a list builds many.
    Loader {
        active: root.selectAmount > 0
        sourceComponent: SoftGlow {
            y: 3
            width: card.width
            height: card.height
            glowRadius: 10
            spread: 0.1
            cornerRadius: 18 + glowRadius
            color: DesignTokens.withOpacity(root.goalColor, 0.15)
            opacity: Math.min(1, root.selectAmount)
        }
    }

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 18
        color: DesignTokens.materialUltraThin
        border.width: 1
        border.color: DesignTokens.mix(DesignTokens.mix(DesignTokens.glassFill, DesignTokens.glassBorder, root.hoverAmount),
                                       DesignTokens.withOpacity(root.goalColor, 0.3), root.selectAmount)

        Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            radius: 17
            color: DesignTokens.mix(DesignTokens.withOpacity(DesignTokens.glassHighlight, Math.min(1, Math.max(0, root.hoverAmount))),
                                    DesignTokens.withOpacity(root.goalColor, 0.08), root.selectAmount)
        }
    }

    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onContainsMouseChanged: root.isHovered = containsMouse
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                contextMenu.get().popup()
            else
                root.tapped()
        }
    }

    OnDemand {
        id: contextMenu
        parentItem: root
        component: Component {
            Menu {
                MenuItem {
                    text: "Delete Goal"
                    icon.name: "trash"
                    ControlStyle.destructive: true
                    onTriggered: root.deleteRequested()
                }
            }
        }
    }

    // The goal's colour bar, its figures and its effort count side by side,
    // each centred on the row. Placed by anchors rather than layouts: a list
    // builds many rows and a layout's sizing pass is a good part of each.
    readonly property real _inner: width - 32

    // The bar's shadow is drawn directly, beneath the bar; a blurred layer
    // would cost every row an offscreen texture.
    Rectangle {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 3
        height: 52
        radius: 2
        color: root.goalColor
        SoftGlow {
            z: -1
            anchors.fill: parent
            glowRadius: 4
            spread: 0
            cornerRadius: 2 + glowRadius
            color: DesignTokens.withOpacity(root.goalColor, 0.5)
        }
    }

    Column {
        id: figures
        x: 16 + 3 + 16
        anchors.verticalCenter: parent.verticalCenter
        // A narrow row (the detail panel open in a small window) takes its
        // room from this column, never from the effort count.
        width: Math.max(0, root._inner - 3 - 70 - 2 * 16)
        spacing: 6

        // The title at its own width while there is room, the eye button
        // right after it; in a narrow row the title gives way first, elided,
        // but always keeps a few letters.
        Item {
            width: parent.width
            height: Math.max(titleArea.implicitHeight, achieve.implicitHeight, percent.implicitHeight)
            Item {
                id: titleArea
                y: Math.round((parent.height - height) / 2)
                width: Math.max(Math.min(title.implicitWidth, 56) + eye.width + 8, achieve.x - 8)
                height: implicitHeight
                implicitHeight: Math.max(title.implicitHeight, eye.implicitHeight)
                Text {
                    id: title
                    textFormat: Text.PlainText
                    objectName: "goalRowTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(Math.ceil(implicitWidth) + 1, parent.width - eye.width - 8)
                    text: root.isHidden ? "•••••••" : root.titleText
                    font: ThemeManager.font(14, Font.Medium)
                    color: ThemeManager.textPrimary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                GoalIconButton {
                    id: eye
                    objectName: "eyeButton"
                    anchors.verticalCenter: parent.verticalCenter
                    x: title.width + 8
                    symbol: root.isHidden ? "eye.slash" : "eye"
                    size: 11
                    color: ThemeManager.textMuted
                    onClicked: root.toggleHidden()
                }
            }
            GoalIconButton {
                id: achieve
                objectName: "achieveButton"
                y: Math.round((parent.height - height) / 2)
                x: percent.x - 8 - width
                symbol: "trophy.fill"
                size: 11
                padding: 5
                color: DesignTokens.paletteAmberAlt
                circleColor: DesignTokens.withOpacity(DesignTokens.paletteAmberAlt, 0.12)
                toolTip: "Mark as Achieved"
                onClicked: root.achieveRequested()
            }
            Text {
                id: percent
                textFormat: Text.PlainText
                width: Math.ceil(implicitWidth)
                x: parent.width - width
                y: Math.round((parent.height - height) / 2)
                text: root.percentText
                font: ThemeManager.font(14, Font.Bold)
                color: root.goalColor
            }
        }

        Item {
            width: parent.width
            height: Math.max(badgeArea.implicitHeight, deadline.visible ? deadline.implicitHeight : 0)
            // In a narrow row the badges give way, each left out whole from
            // the last, so the deadline is never cut.
            Item {
                id: badgeArea
                y: Math.round((parent.height - height) / 2)
                width: Math.max(0, parent.width - (deadline.visible ? deadline.width + 6 : 0))
                height: implicitHeight
                implicitHeight: badges.implicitHeight
                Row {
                    id: badges
                    objectName: "goalRowBadges"
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    CategoryTag {
                        text: root.categoryText
                        color: root.goalColor
                        visible: x + width <= badgeArea.width
                    }
                    PriorityBadge {
                        priority: root.priority
                        visible: x + width <= badgeArea.width
                    }
                    GoalFigureBadge {
                        visible: (root.needsMoney || root.streak > 0) && x + width <= badgeArea.width
                        symbol: root.needsMoney ? "dollarsign.circle.fill" : "flame.fill"
                        text: root.needsMoney ? root.moneyText : root.streak + "d"
                        color: root.needsMoney ? DesignTokens.paletteEmerald : DesignTokens.paletteAmber
                    }
                }
            }
            Text {
                id: deadline
                textFormat: Text.PlainText
                objectName: "goalRowDeadline"
                width: Math.ceil(implicitWidth)
                x: parent.width - width
                y: Math.round((parent.height - height) / 2)
                visible: root.hasDeadline
                text: root.deadlineText
                font: ThemeManager.font(11, Font.Normal)
                color: root.deadlineTone === "overdue" ? DesignTokens.paletteRose
                     : root.deadlineTone === "soon" ? DesignTokens.paletteAmber : ThemeManager.textMuted
            }
        }

        SmallProgressBar {
            width: parent.width
            progress: root.progress
            color: root.goalColor
            barHeight: 3
            showGlow: false
        }
    }

    Column {
        id: efforts
        x: root.width - 16 - 70
        anchors.verticalCenter: parent.verticalCenter
        width: 70
        spacing: 2
        Text {
            textFormat: Text.PlainText
            width: Math.ceil(implicitWidth)
            x: Math.round((parent.width - width) / 2)
            text: root.effortText
            font: ThemeManager.font(13, Font.Bold)
            color: ThemeManager.textSecondary
        }
        Text {
            textFormat: Text.PlainText
            width: Math.ceil(implicitWidth)
            x: Math.round((parent.width - width) / 2)
            text: "efforts"
            font: ThemeManager.font(10, Font.Normal)
            color: ThemeManager.textMuted
        }
    }

    FocusRing { radius: 21 }
}
