import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The calendar: the month column on the left, the selected day's panel on the
// right and the toast over both. The view model does every record change;
// the page keeps the new-task form's state for as long as it is shown.
Item {
    id: page
    // Its background hides the window's backdrop wholly (the window keeps
    // such a page as one picture while it rests).
    readonly property bool coversBackdrop: ThemeManager.backgroundPrimary.a === 1
    objectName: "calendarPage"

    readonly property CalendarViewModel viewModel: calendarModel

    // The new-task form's state outlives the form, not the page.
    property string newTaskTitle: ""
    property bool showingAddTask: false
    property string selectedCategory: ""
    property bool showingNewCategoryPopover: false
    property string newCategoryName: ""
    property string newCategoryColorHex: "#8B5CF6"
    property string selectedRepeatFreq: ""
    readonly property bool showRepeatUntil: selectedRepeatFreq.length > 0

    CalendarViewModel {
        id: calendarModel
        hiddenGoalIds: AppViewModel.hiddenGoalIDs
    }

    function addTask() {
        if (!calendarModel.addTask(newTaskTitle, selectedCategory, selectedRepeatFreq))
            return
        cancelNewTask()
    }
    function cancelNewTask() {
        newTaskTitle = ""
        selectedCategory = ""
        selectedRepeatFreq = ""
        showingAddTask = false
    }
    function toggleRepeatFrequency(freq) {
        selectedRepeatFreq = selectedRepeatFreq === freq ? "" : freq
    }
    function createCategoryAndSelect(name, hex) {
        selectedCategory = calendarModel.createCategory(name, hex)
        resetNewCategory()
    }
    function resetNewCategory() {
        newCategoryName = ""
        newCategoryColorHex = "#8B5CF6"
        showingNewCategoryPopover = false
    }

    // Not under the month column while the column's own colour is opaque: a
    // fill there would only be painted over, on every frame of a switch.
    Rectangle {
        x: ThemeManager.backgroundSecondary.a === 1 ? monthColumn.width : 0
        width: parent.width - x
        height: parent.height
        color: ThemeManager.backgroundPrimary
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        CalendarMonthColumn {
            id: monthColumn
            objectName: "monthColumn"
            Layout.preferredWidth: 260
            Layout.fillHeight: true
            viewModel: calendarModel
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Qt.rgba(1, 1, 1, 0.08)
        }
        CalendarDayPanel {
            objectName: "dayPanel"
            Layout.fillWidth: true
            Layout.fillHeight: true
            page: page
        }
    }

    CalendarToast {
        objectName: "calendarToast"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        message: calendarModel.toastMessage
        shown: calendarModel.showToast && calendarModel.toastMessage.length > 0
    }
}
