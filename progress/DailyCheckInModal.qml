import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The once-a-day check-in card over the whole window: mood, energy, the goals
// worked on and a note. Completing writes the day's logs; the close button,
// "Skip for today", a click on the backdrop and Escape skip. Either way the
// day is recorded and the card leaves.
FocusScope {
    id: root

    readonly property DailyCheckInViewModel viewModel: checkIn

    DailyCheckInViewModel {
        id: checkIn
        onFinished: AppViewModel.completeDailyCheckIn()
    }

    focus: true
    Keys.onEscapePressed: checkIn.skipCheckIn()
    // The first-run flow lies above the card on a first start; the card takes
    // the keyboard once that flow is done.
    Component.onCompleted: if (!AppViewModel.showOnboarding) forceActiveFocus()
    Connections {
        target: AppViewModel
        function onShowOnboardingChanged() {
            if (!AppViewModel.showOnboarding)
                root.forceActiveFocus()
        }
    }

    function withAlpha(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    // In a short window (the smallest is 600 high) the roomy gaps would push
    // every goal row below the fold, so the card tightens its gaps and
    // margins there; the goals to tick show, and the rest scrolls.
    readonly property bool compact: height > 0 && height < 700
    readonly property real gap: compact ? 16 : 32
    // The list keeps its offset when the sections above the goals change
    // height, which would leave it scrolled part way down.
    onCompactChanged: Qt.callLater(() => scroller.contentY = scroller.originY)

    // The window dimmed under the card; the overlay that shows the card
    // folds it into its own scrim where it can (one layer to blend over the
    // whole window on every frame instead of two), and says so through
    // backdropDimmed.
    readonly property color backdropDim: Qt.rgba(0, 0, 0, 0.6)
    property bool backdropDimmed: false

    // Backdrop: a click outside the card skips.
    Rectangle {
        anchors.fill: parent
        color: root.backdropDimmed ? "transparent" : root.backdropDim
        MouseArea {
            objectName: "checkInBackdrop"
            anchors.fill: parent
            onClicked: checkIn.skipCheckIn()
        }
    }

    SoftGlow {
        x: card.x
        y: card.y + 20
        width: card.width
        height: card.height
        glowRadius: 30
        spread: 0
        cornerRadius: 24 + glowRadius
        color: Qt.rgba(0, 0, 0, 0.5)
    }

    Rectangle {
        id: card
        objectName: "checkInCard_" + checkIn.dayIdentity
        width: 480
        // As tall as the overlay gives it; the sections scroll inside.
        height: parent.height
        anchors.centerIn: parent
        radius: 24
        color: ThemeManager.backgroundSecondary
        border.color: DesignTokens.glassBorder
        border.width: 1
        clip: true

        // Clicks on the card never reach the backdrop.
        MouseArea { anchors.fill: parent }

        ColumnLayout {
            id: column
            anchors.fill: parent
            spacing: 0

            Item {
                Layout.fillWidth: true
                implicitHeight: header.implicitHeight + (root.compact ? 32 : 56)
                ColumnLayout {
                    id: header
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: root.compact ? 18 : 32
                    spacing: 8
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: "Daily Check-In"
                        font: ThemeManager.font(24, Font.Bold)
                        color: ThemeManager.textPrimary
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: checkIn.dateText
                        font: ThemeManager.font(14, Font.Normal)
                        color: ThemeManager.textSecondary
                    }
                }
                IconButton {
                    objectName: "checkInCloseButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 32
                    y: root.compact ? 18 : 32
                    symbol: "xmark.circle.fill"
                    iconSize: 20
                    iconColor: ThemeManager.textMuted
                    Accessible.name: "Close"
                    onClicked: checkIn.skipCheckIn()
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: DesignTokens.glassFill }

            // Goal rows are built as they scroll into view: a store with
            // many goals must not hold up the card.
            ListView {
                id: scroller
                objectName: "checkInScroller"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: contentHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                spacing: 4
                model: checkIn.goals
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded; width: 6 }

                header: Item {
                    width: scroller.width
                    implicitHeight: headerSections.implicitHeight + root.gap + 8
                    ColumnLayout {
                        id: headerSections
                        x: 32; y: root.gap
                        width: parent.width - 64
                        spacing: root.gap
                        ColumnLayout {
                            spacing: 8
                            SectionTitle { text: "How are you feeling today?" }
                            RowLayout {
                                spacing: 16
                                Repeater {
                                    model: checkIn.moodEmojis
                                    delegate: AbstractButton {
                                        id: moodButton
                                        required property string modelData
                                        required property int index
                                        readonly property bool selected: checkIn.moodScore === index + 1
                                        objectName: "mood_" + (index + 1)
                                        Accessible.name: "Mood " + (index + 1)
                                        focusPolicy: Qt.StrongFocus
                                        implicitWidth: 44
                                        implicitHeight: 44
                                        onClicked: checkIn.moodScore = index + 1
                                        background: Item {}
                                        contentItem: Text {
                                            textFormat: Text.PlainText
                                            text: moodButton.modelData
                                            font.family: "Noto Color Emoji"
                                            font.pixelSize: moodButton.selected ? 32 : 24
                                            scale: moodButton.selected ? 1.2 : 1
                                            opacity: moodButton.selected ? 1 : 0.5
                                            horizontalAlignment: Text.AlignHCenter
                                            verticalAlignment: Text.AlignVCenter
                                            Behavior on scale { SpringNumberAnimation { spring: "springBouncy" } }
                                            Behavior on opacity { SpringNumberAnimation { spring: "springBouncy" } }
                                        }
                                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                                    }
                                }
                            }
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            SectionTitle { text: "Energy level?" }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 8
                                Repeater {
                                    model: 5
                                    delegate: AbstractButton {
                                        id: bar
                                        required property int index
                                        readonly property int level: index + 1
                                        objectName: "energy_" + level
                                        Accessible.name: "Energy " + level
                                        focusPolicy: Qt.StrongFocus
                                        Layout.alignment: Qt.AlignVCenter
                                        implicitWidth: 24
                                        implicitHeight: 8 * level + 8
                                        onClicked: checkIn.energyScore = level
                                        background: Rectangle {
                                            radius: 3
                                            color: bar.level <= checkIn.energyScore ? DesignTokens.paletteAmberAlt
                                                                                     : ThemeManager.backgroundTertiary
                                            Behavior on color { ColorAnimation { duration: Motion.springBouncyDuration } }
                                        }
                                        contentItem: Item {}
                                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                                    }
                                }
                                Item { Layout.fillWidth: true }
                                Label {
                                    objectName: "energyLabel"
                                    text: checkIn.energyLabel
                                    font: ThemeManager.font(12, Font.Medium)
                                    color: DesignTokens.paletteAmberAlt
                                }
                            }
                        }

                        SectionTitle { text: "Goals you worked on today" }
                    }
                }
                delegate: AbstractButton {
                    id: goalRow
                    required property string key
                    required property string title
                    required property string colorHex
                    required property bool ticked
                    readonly property color goalColor: colorHex
                    objectName: "checkInGoal_" + title
                    Accessible.name: title
                    Accessible.role: Accessible.CheckBox
                    Accessible.checked: ticked
                    focusPolicy: Qt.StrongFocus
                    x: 32
                    width: scroller.width - 64
                    topPadding: 4
                    bottomPadding: 4
                    onClicked: checkIn.toggleGoal(key)
                    background: Item {}
                    contentItem: RowLayout {
                        spacing: 8
                        Icon {
                            symbol: goalRow.ticked ? "checkmark.circle.fill" : "circle"
                            size: 18
                            color: goalRow.ticked ? goalRow.goalColor : ThemeManager.textMuted
                            scale: goalRow.ticked ? 1.0 : 0.94
                            Behavior on scale { SpringNumberAnimation { spring: "springBouncy" } }
                        }
                        Rectangle {
                            implicitWidth: 8
                            implicitHeight: 8
                            radius: 4
                            color: goalRow.goalColor
                        }
                        Label {
                            Layout.fillWidth: true
                            text: goalRow.title
                            elide: Text.ElideRight
                            font: ThemeManager.font(13, Font.Medium)
                            color: goalRow.ticked ? ThemeManager.textPrimary : ThemeManager.textSecondary
                        }
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
                footer: Item {
                    width: scroller.width
                    implicitHeight: notesSection.implicitHeight + root.gap - 4 + root.gap
                    ColumnLayout {
                        id: notesSection
                        x: 32; y: root.gap - 4
                        width: parent.width - 64
                        spacing: 8
                        SectionTitle { text: "Any notes? (optional)" }
                        NotesBox {
                            objectName: "checkInNotes"
                            Layout.fillWidth: true
                            implicitHeight: 80
                            font: ThemeManager.font(13, Font.Normal)
                            text: checkIn.notes
                            onTextChanged: if (text !== checkIn.notes) checkIn.notes = text
                        }
                    }
                }
            }

            PressEffectModifier {
                Layout.fillWidth: true
                Layout.leftMargin: 32
                Layout.rightMargin: 32
                Layout.topMargin: 32
                Layout.bottomMargin: 32
                implicitHeight: completeButton.implicitHeight
                AbstractButton {
                    id: completeButton
                    objectName: "completeCheckInButton"
                    anchors.fill: parent
                    focusPolicy: Qt.StrongFocus
                    text: "Complete Check-In"
                    topPadding: 16
                    bottomPadding: 16
                    onClicked: checkIn.completeCheckIn()
                    background: Rectangle {
                        radius: 12
                        opacity: completeButton.hovered ? 0.92 : 1
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: DesignTokens.palettePurple }
                            GradientStop { position: 1; color: root.withAlpha(DesignTokens.paletteCyan, 0.8) }
                        }
                    }
                    contentItem: Item {
                        implicitHeight: completeRow.implicitHeight
                        RowLayout {
                            id: completeRow
                            anchors.centerIn: parent
                            spacing: 8
                            Icon { symbol: "checkmark.circle.fill"; size: 15; color: "white" }
                            Label {
                                text: completeButton.text
                                font: ThemeManager.font(15, Font.Medium)
                                color: "white"
                            }
                        }
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }

            TextButton {
                objectName: "skipCheckInButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: root.compact ? 8 : 16
                text: "Skip for today"
                font: ThemeManager.font(12, Font.Medium)
                textColor: ThemeManager.textMuted
                onClicked: checkIn.skipCheckIn()
            }
        }
    }

    component SectionTitle: Label {
        font: ThemeManager.font(15, Font.Medium)
        color: ThemeManager.textPrimary
    }
}
