import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Adds one check-in schedule in two phases: the frequency, then the action
// steps. The sheet writes nothing; "Save Milestone" hands the draft on.
Item {
    id: root

    property color goalColor: "#8B5CF6"
    // [{ raw, symbol, color }] in declaration order.
    property var frequencies: []
    readonly property AddMilestoneDraft draft: draftModel

    signal saveRequested(AddMilestoneDraft draft)
    signal dismissRequested()

    function frequencyOf(raw) {
        for (const f of root.frequencies) {
            if (f.raw === raw)
                return f
        }
        return { raw: raw, symbol: "circle", color: root.goalColor }
    }

    AddMilestoneDraft { id: draftModel }

    // The sheet host draws the surface (backgroundSecondary, rounded).

    // The form scrolls; each phase's buttons stay in view below it.
    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Flickable {
            id: flick
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: column.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: column
                x: 32; y: 32
                width: flick.width - 64
                spacing: 32

                RowLayout {
                    Layout.fillWidth: true
                    Item { Layout.fillWidth: true }
                    IconButton {
                        objectName: "closeButton"
                        symbol: "xmark.circle.fill"
                        iconSize: 20
                        iconColor: ThemeManager.textMuted
                        onClicked: root.dismissRequested()
                    }
                }

                ColumnLayout {
                    spacing: 4
                    Label {
                        text: draftModel.frequencySaved ? "Add Action Steps" : "Check-in Schedule"
                        font: ThemeManager.font(20, Font.Bold)
                        color: ThemeManager.textPrimary
                    }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: draftModel.frequencySaved ? "What specific actions will you take for this check-in?"
                                                        : "How often should this appear on your calendar?"
                        font: ThemeManager.font(13, Font.Normal)
                        color: ThemeManager.textSecondary
                    }
                }

                // The two phases share one place and cross-fade along the standard
                // spring; the place takes the height of the phase being shown, and
                // only that phase takes input, so nothing moves under the pointer.
                Item {
                    id: phases
                    Layout.fillWidth: true
                    implicitHeight: draftModel.frequencySaved ? stepsPhase.implicitHeight : schedulePhase.implicitHeight

                    // Phase 1: the frequency.
                    ColumnLayout {
                        id: schedulePhase
                        width: phases.width
                        enabled: !draftModel.frequencySaved
                        opacity: enabled ? 1 : 0
                        visible: opacity > 0
                        z: enabled ? 1 : 0
                        Behavior on opacity { SpringNumberAnimation { spring: "springStandard" } }
                        spacing: 24

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Repeater {
                                model: root.frequencies
                                delegate: Rectangle {
                                    id: freqRow
                                    required property var modelData
                                    readonly property bool chosen: draftModel.selectedFrequency === modelData.raw
                                    objectName: "frequency_" + modelData.raw
                                    Layout.fillWidth: true
                                    implicitHeight: freqLine.implicitHeight + 32
                                    radius: 12
                                    color: chosen ? Qt.rgba(modelData.color.r, modelData.color.g, modelData.color.b, 0.12) : ThemeManager.backgroundTertiary
                                    border.width: 1
                                    border.color: chosen ? Qt.rgba(modelData.color.r, modelData.color.g, modelData.color.b, 0.4) : "transparent"
                                    Behavior on color { ColorAnimation { duration: Motion.springSnappyDuration; easing: Motion.springSnappy } }

                                    RowLayout {
                                        id: freqLine
                                        anchors.fill: parent
                                        anchors.margins: 16
                                        spacing: 16
                                        Icon {
                                            Layout.preferredWidth: 28
                                            symbol: freqRow.modelData.symbol
                                            size: 16
                                            color: freqRow.modelData.color
                                        }
                                        Label {
                                            text: freqRow.modelData.raw
                                            font: ThemeManager.font(14, Font.Medium)
                                            color: ThemeManager.textPrimary
                                        }
                                        Item { Layout.fillWidth: true }
                                        Icon {
                                            symbol: freqRow.chosen ? "checkmark.circle.fill" : "circle"
                                            size: 16
                                            color: freqRow.chosen ? freqRow.modelData.color : ThemeManager.textMuted
                                        }
                                    }
                                    activeFocusOnTab: true
                                    Keys.onSpacePressed: draftModel.toggleFrequency(freqRow.modelData.raw)
                                    Keys.onReturnPressed: draftModel.toggleFrequency(freqRow.modelData.raw)
                                    Keys.onEnterPressed: draftModel.toggleFrequency(freqRow.modelData.raw)
                                    FocusRing { radius: 16 }
                                    MouseArea {
                                        anchors.fill: parent
                                        cursorShape: Qt.PointingHandCursor
                                        onClicked: draftModel.toggleFrequency(freqRow.modelData.raw)
                                    }
                                }
                            }
                        }
                    }

                    // Phase 2: the action steps.
                    ColumnLayout {
                        id: stepsPhase
                        width: phases.width
                        enabled: draftModel.frequencySaved
                        opacity: enabled ? 1 : 0
                        visible: opacity > 0
                        z: enabled ? 1 : 0
                        Behavior on opacity { SpringNumberAnimation { spring: "springStandard" } }
                        spacing: 16

                        // The chip and the step rows: the rows' place (with the gap above
                        // it) grows and shrinks with the rows, so the card and the buttons
                        // below slide along instead of jumping.
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            Rectangle {
                                readonly property var freq: root.frequencyOf(draftModel.selectedFrequency)
                                objectName: "frequencyChip"
                                implicitWidth: chipRow.implicitWidth + 32
                                implicitHeight: chipRow.implicitHeight + 12
                                radius: height / 2
                                color: ThemeManager.backgroundTertiary
                                RowLayout {
                                    id: chipRow
                                    anchors.centerIn: parent
                                    spacing: 8
                                    Icon { symbol: parent.parent.freq.symbol; size: 12; color: parent.parent.freq.color }
                                    Label {
                                        text: draftModel.selectedFrequency
                                        font: ThemeManager.font(12, Font.Medium)
                                        color: parent.parent.freq.color
                                    }
                                }
                            }

                            Item {
                                id: stepsPlace
                                // Which spring moves the place: rows arrive with the standard
                                // spring ("+ Add step") and leave with the snappy one.
                                property string spring: "springStandard"
                                Layout.fillWidth: true
                                implicitHeight: draftModel.count > 0 ? 16 + stepList.contentHeight : 0
                                visible: height > 0
                                clip: true
                                Behavior on implicitHeight { SpringNumberAnimation { spring: stepsPlace.spring } }

                                ListView {
                                    id: stepList
                                    y: 16
                                    width: parent.width
                                    height: contentHeight
                                    interactive: false
                                    spacing: 4
                                    model: draftModel
                                    add: Transition { SpringNumberAnimation { property: "opacity"; from: 0; to: 1; spring: "springStandard" } }
                                    remove: Transition { SpringNumberAnimation { property: "opacity"; to: 0; spring: "springSnappy" } }
                                    displaced: Transition { SpringNumberAnimation { property: "y"; spring: "springSnappy" } }
                                    delegate: Rectangle {
                                        id: stepRow
                                        required property string stepId
                                        required property string title
                                        required property string inputType
                                        required property int index
                                        objectName: "pendingStep_" + index
                                        width: ListView.view.width
                                        implicitHeight: stepLine.implicitHeight + 16
                                        radius: 8
                                        color: ThemeManager.backgroundTertiary
                                        RowLayout {
                                            id: stepLine
                                            anchors.fill: parent
                                            anchors.margins: 8
                                            spacing: 8
                                            Icon {
                                                Layout.preferredWidth: 20
                                                symbol: stepRow.inputType === "Write a note" ? "text.cursor" : "checkmark.square"
                                                size: 13
                                                color: root.goalColor
                                            }
                                            Label {
                                                Layout.fillWidth: true
                                                elide: Text.ElideRight
                                                text: stepRow.title.length > 0 ? stepRow.title : "Unnamed step"
                                                font: ThemeManager.font(13, Font.Normal)
                                                color: stepRow.title.length > 0 ? ThemeManager.textPrimary : ThemeManager.textMuted
                                            }
                                            IconButton {
                                                objectName: "removeStep_" + stepRow.index
                                                symbol: "xmark"
                                                iconSize: 10
                                                iconColor: ThemeManager.textMuted
                                                onClicked: { stepsPlace.spring = "springSnappy"; draftModel.removePendingStep(stepRow.stepId) }
                                            }
                                        }
                                    }
                                }
                            }
                        }

                        // The add-step card opens with the standard spring and
                        // closes with the snappy one; its place grows and shrinks
                        // so the controls below slide instead of jumping.
                        Item {
                            id: cardPlace
                            Layout.fillWidth: true
                            implicitHeight: draftModel.addingStep ? stepCard.implicitHeight : 0
                            visible: height > 0
                            enabled: draftModel.addingStep
                            clip: true
                            Behavior on implicitHeight {
                                SpringNumberAnimation { spring: draftModel.addingStep ? "springStandard" : "springSnappy" }
                            }

                            Rectangle {
                                id: stepCard
                                width: parent.width
                                height: implicitHeight
                                opacity: draftModel.addingStep ? 1 : 0
                                Behavior on opacity {
                                    SpringNumberAnimation { spring: draftModel.addingStep ? "springStandard" : "springSnappy" }
                                }
                                implicitHeight: card.implicitHeight + 32
                                radius: 12
                                color: Qt.rgba(ThemeManager.backgroundTertiary.r, ThemeManager.backgroundTertiary.g, ThemeManager.backgroundTertiary.b, 0.5)
                                border.width: 1
                                border.color: Qt.rgba(root.goalColor.r, root.goalColor.g, root.goalColor.b, 0.15)

                                ColumnLayout {
                                    id: card
                                    anchors.fill: parent
                                    anchors.margins: 16
                                    spacing: 16

                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 4
                                        Label {
                                            text: "How will you track this?"
                                            font: ThemeManager.font(12, Font.Medium)
                                            color: ThemeManager.textSecondary
                                        }
                                        RowLayout {
                                            Layout.fillWidth: true
                                            spacing: 8
                                            Repeater {
                                                model: [{ raw: "Complete", symbol: "checkmark.square" },
                                                        { raw: "Write a note", symbol: "pencil.line" }]
                                                delegate: Rectangle {
                                                    id: typeOption
                                                    required property var modelData
                                                    readonly property bool chosen: draftModel.draftInputType === modelData.raw
                                                    objectName: "draftType_" + modelData.raw
                                                    Layout.fillWidth: true
                                                    implicitHeight: typeLine.implicitHeight + 16
                                                    radius: 8
                                                    color: chosen ? Qt.rgba(root.goalColor.r, root.goalColor.g, root.goalColor.b, 0.12) : ThemeManager.backgroundTertiary
                                                    border.width: 1
                                                    border.color: chosen ? Qt.rgba(root.goalColor.r, root.goalColor.g, root.goalColor.b, 0.3) : "transparent"
                                                    RowLayout {
                                                        id: typeLine
                                                        anchors.centerIn: parent
                                                        spacing: 4
                                                        Icon {
                                                            symbol: typeOption.modelData.symbol
                                                            size: 13
                                                            color: typeOption.chosen ? root.goalColor : ThemeManager.textSecondary
                                                        }
                                                        Label {
                                                            text: typeOption.modelData.raw
                                                            font: ThemeManager.font(13, Font.Medium)
                                                            color: typeOption.chosen ? root.goalColor : ThemeManager.textSecondary
                                                        }
                                                    }
                                                    activeFocusOnTab: true
                                                    Keys.onSpacePressed: draftModel.setDraftInputType(typeOption.modelData.raw)
                                                    Keys.onReturnPressed: draftModel.setDraftInputType(typeOption.modelData.raw)
                                                    FocusRing { radius: 12 }
                                                    MouseArea {
                                                        anchors.fill: parent
                                                        onClicked: draftModel.setDraftInputType(typeOption.modelData.raw)
                                                    }
                                                }
                                            }
                                        }
                                    }

                                    TextField {
                                        id: draftField
                                        objectName: "draftTitleField"
                                        Layout.fillWidth: true
                                        placeholderText: "e.g. Learn one chapter"
                                        placeholderTextColor: ThemeManager.textMuted
                                        text: draftModel.draftTitle
                                        onTextEdited: draftModel.draftTitle = text
                                        font: ThemeManager.font(14, Font.Medium)
                                        color: ThemeManager.textPrimary
                                        padding: 16
                                        background: Rectangle { radius: 12; color: ThemeManager.backgroundTertiary }
                                        onVisibleChanged: if (visible) forceActiveFocus()
                                    }

                                    RowLayout {
                                        Layout.fillWidth: true
                                        TextButton {
                                            objectName: "cancelDraftButton"
                                            text: "Cancel"
                                            font: ThemeManager.font(13, Font.Medium)
                                            textColor: ThemeManager.textSecondary
                                            onClicked: { stepsPlace.spring = "springSnappy"; draftModel.cancelPendingStep() }
                                        }
                                        Item { Layout.fillWidth: true }
                                        TextButton {
                                            objectName: "confirmDraftButton"
                                            text: "Add Step"
                                            enabled: draftModel.canConfirmDraft
                                            font: ThemeManager.font(13, Font.Medium)
                                            textColor: enabled ? root.goalColor : ThemeManager.textMuted
                                            onClicked: draftModel.confirmPendingStep()
                                        }
                                    }
                                }
                            }
                        }

                        Rectangle {
                            objectName: "addPendingStepButton"
                            visible: !draftModel.addingStep
                            activeFocusOnTab: true
                            Keys.onSpacePressed: { stepsPlace.spring = "springStandard"; draftModel.addPendingStep() }
                            Keys.onReturnPressed: { stepsPlace.spring = "springStandard"; draftModel.addPendingStep() }
                            Layout.fillWidth: true
                            implicitHeight: addLine.implicitHeight + 32
                            radius: 12
                            color: Qt.rgba(root.goalColor.r, root.goalColor.g, root.goalColor.b, addMouse.containsMouse ? 0.12 : 0.08)
                            border.width: 1
                            border.color: Qt.rgba(root.goalColor.r, root.goalColor.g, root.goalColor.b, 0.2)
                            RowLayout {
                                id: addLine
                                anchors.centerIn: parent
                                spacing: 8
                                Icon { symbol: "plus.circle"; size: 14; color: root.goalColor }
                                Label {
                                    text: "+ Add step"
                                    font: ThemeManager.font(13, Font.Medium)
                                    color: root.goalColor
                                }
                            }
                            FocusRing { radius: 16 }
                            MouseArea {
                                id: addMouse
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: { stepsPlace.spring = "springStandard"; draftModel.addPendingStep() }
                            }
                        }
                    }
                }
            }
        }

        Item {
            objectName: "footer"
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            Layout.topMargin: 16
            Layout.bottomMargin: 24
            implicitHeight: Math.max(phaseOneButtons.implicitHeight, phaseTwoButtons.implicitHeight)
            RowLayout {
                id: phaseOneButtons
                anchors.fill: parent
                visible: !draftModel.frequencySaved
                TextButton {
                    objectName: "cancelButton"
                    text: "Cancel"
                    font: ThemeManager.font(13, Font.Medium)
                    textColor: ThemeManager.textSecondary
                    onClicked: root.dismissRequested()
                }
                Item { Layout.fillWidth: true }
                FilledButton {
                    objectName: "saveContinueButton"
                    text: "Save & Continue"
                    enabled: draftModel.hasFrequency
                    font: ThemeManager.font(14, Font.Medium)
                    fillColor: enabled ? root.goalColor : ThemeManager.backgroundTertiary
                    textColor: enabled ? "white" : ThemeManager.textMuted
                    horizontalPadding: 24
                    verticalPadding: 8
                    radius: 12
                    onClicked: draftModel.continueToSteps()
                }
            }
            RowLayout {
                id: phaseTwoButtons
                anchors.fill: parent
                visible: draftModel.frequencySaved
                TextButton {
                    objectName: "backButton"
                    text: "Back"
                    font: ThemeManager.font(13, Font.Medium)
                    textColor: ThemeManager.textSecondary
                    onClicked: draftModel.backToSchedule()
                }
                Item { Layout.fillWidth: true }
                FilledButton {
                    objectName: "saveMilestoneButton"
                    text: "Save Milestone"
                    font: ThemeManager.font(14, Font.Medium)
                    fillColor: root.goalColor
                    textColor: "white"
                    horizontalPadding: 24
                    verticalPadding: 8
                    radius: 12
                    onClicked: root.saveRequested(draftModel)
                }
            }
        }
    }
}
