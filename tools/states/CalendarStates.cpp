/*
 * Brings the calendar page into particular states for screenshots. A state either reaches into the
 * QML items by object name, to set properties, press a button, hover or move the focus, or goes
 * through the page's view model to change the day, the month or the data. Lookups come first, so a
 * missing item or model ends the state with false and a message before it has changed the page.
 * The helpers in the unnamed namespaces write through `error` unchecked, so callers must pass a
 * valid pointer.
 */
#include "calendar/CalendarViewModel.h"
#include "calendar/CalendarSchedule.h"
#include "model/CalendarTask.h"
#include "model/Milestone.h"
#include "model/Settings.h"
#include "model/Step.h"
#include "platform/Clock.h"
#include "tools/ScreenshotStates.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

QQuickItem *calendarPage(QQuickWindow &window, QString *error)
{
    QQuickItem *page = waitForScreenshotItem(window, QStringLiteral("calendarPage"));
    if (!page)
        *error = QStringLiteral("the calendar page is not shown");
    return page;
}

// A null from shownPageViewModel and a view model of another page both end as null here, because
// qobject_cast passes null through and rejects other types. Callers therefore need one check.
CalendarViewModel *calendarModel(QQuickWindow &window, QString *error)
{
    auto *vm = qobject_cast<CalendarViewModel *>(shownPageViewModel(window));
    if (!vm)
        *error = QStringLiteral("the calendar page has no view model");
    return vm;
}

// Presses a control of the first task row as a click would.
bool pressInFirstTask(QQuickWindow &window, const QString &control, QString *error)
{
    // A missing row leaves `button` null as well, so it skips the focus step and ends in the same
    // message as a missing control.
    QQuickItem *row = waitForScreenshotItem(window, QStringLiteral("taskRow_0"));
    QQuickItem *button = row ? findScreenshotItem(row, control) : nullptr;
    if (row && !button) {
        // A row makes its actions while pointed at or while the keyboard's
        // focus is in it, as when Tab reaches its check.
        QQuickItem *check = findScreenshotItem(row, QStringLiteral("taskCheck"));
        (check ? check : row)->forceActiveFocus(Qt::TabFocusReason);
        // The row makes its buttons in response to the focus change, so pending events have to run
        // before the second lookup can find them.
        QCoreApplication::processEvents();
        button = findScreenshotItem(row, control);
    }
    if (!button) {
        *error = QStringLiteral("the first task row has no %1").arg(control);
        return false;
    }
    // Emits the button's signal by name, with no mouse event, so the pointer's position and the
    // button's size play no part.
    QMetaObject::invokeMethod(button, "clicked");
    return true;
}

} // namespace

bool showCalendarForm(QQuickWindow &window, QString *error)
{
    QQuickItem *page = calendarPage(window, error);
    if (!page)
        return false;
    // These names must match properties of the page. On an unknown name setProperty adds a dynamic
    // property to the object and raises no error.
    page->setProperty("newTaskTitle", QStringLiteral("Pick up the dry cleaning"));
    page->setProperty("selectedRepeatFreq", QStringLiteral("Weekly"));
    page->setProperty("showingAddTask", true);
    return true;
}

// Builds on showCalendarForm, so the popover appears over the open, already filled form.
bool showCalendarCategoryPopover(QQuickWindow &window, QString *error)
{
    if (!showCalendarForm(window, error))
        return false;
    QQuickItem *page = calendarPage(window, error);
    // Lets the opening of the form be worked through before the popover is filled and opened on
    // top of it.
    QCoreApplication::processEvents();
    page->setProperty("newCategoryName", QStringLiteral("Errands"));
    page->setProperty("newCategoryColorHex", QStringLiteral("#F97316"));
    page->setProperty("showingNewCategoryPopover", true);
    return true;
}

bool showCalendarFollowUp(QQuickWindow &window, QString *error)
{
    return pressInFirstTask(window, QStringLiteral("followUpButton"), error);
}

bool showCalendarNotes(QQuickWindow &window, QString *error)
{
    // The second press depends on the first: if the note button is missing, && stops there and
    // `error` keeps the message about that button.
    return pressInFirstTask(window, QStringLiteral("taskNoteButton"), error)
           && pressInFirstTask(window, QStringLiteral("addSubtaskButton"), error);
}

// The pointer over the first task row, which shows its hover actions.
bool showCalendarHover(QQuickWindow &window, QString *error)
{
    QQuickItem *row = waitForScreenshotItem(window, QStringLiteral("taskRow_0"));
    if (!row) {
        *error = QStringLiteral("the selected day has no task");
        return false;
    }
    // The point is half the row's width across and 12 down from its top, so it does not move when
    // the row grows taller.
    hoverScreenshotItem(window, row, QPointF(row->width() / 2, 12));
    return true;
}

bool showCalendarToast(QQuickWindow &window, QString *error)
{
    CalendarViewModel *vm = calendarModel(window, error);
    if (!vm)
        return false;
    // first() needs a non-empty list, so the empty day is turned away before the task is read.
    if (vm->tasksForSelectedDate().isEmpty()) {
        *error = QStringLiteral("today has no task to carry");
        return false;
    }
    // The view model takes the task's id as text, hence the number is written out in decimal.
    vm->carryForward(QString::number(vm->tasksForSelectedDate().first()->objectId()));
    holdTransientState();
    return true;
}

bool showCalendarBills(QQuickWindow &window, QString *error)
{
    CalendarViewModel *vm = calendarModel(window, error);
    if (!vm)
        return false;
    // The day of the month's second bill, a week or so ahead.
    const QDate today = vm->selectedDay();
    // The 14th is used until it has passed: on the 10th or the 14th itself this selects the 14th,
    // on the 15th it selects the 20th. Both days exist in every month, so the date is always
    // valid.
    vm->selectDay(QDate(today.year(), today.month(), 14) < today ? QDate(today.year(), today.month(), 20)
                                                                   : QDate(today.year(), today.month(), 14));
    return true;
}

bool showCalendarNextMonth(QQuickWindow &window, QString *error)
{
    CalendarViewModel *vm = calendarModel(window, error);
    if (vm)
        vm->nextMonth();
    // The pointer converts to bool, so a missing view model reports false with the message
    // calendarModel set.
    return vm;
}

// The demo's steps are all to complete; this state turns the first two steps
// due today into steps to write, one with the day's note saved.
bool showCalendarNoteSteps(QQuickWindow &window, QString *error)
{
    CalendarViewModel *vm = calendarModel(window, error);
    if (!vm || !vm->context())
        return false;
    // Gathers the steps of the milestones due on the selected day, milestone after milestone and
    // in sorted order within each. The two steps changed below may thus come from one milestone or
    // from two.
    QList<Step *> steps;
    for (const auto &due : CalendarSchedule::milestonesDueOn(*vm->context(), vm->selectedDay(), {}, Clock::now()))
        steps += due.milestone->sortedSteps();
    if (steps.size() < 2) {
        *error = QStringLiteral("today has fewer than two steps");
        return false;
    }
    steps[0]->setInputType(QStringLiteral("Write a note"));
    steps[1]->setInputType(QStringLiteral("Write a note"));
    // The note is stored under both the step's id and the day. Only the first step gets one, so
    // the state shows a step with a saved note beside one without.
    Settings().setStepInput(steps[0]->id(), vm->selectedDay(), QStringLiteral("Did units 1 and 2 on the train; flashcards next."));
    vm->context()->save();
    return true;
}

// The keyboard's ring on the day after today and the hover circle on the one
// after that, beside today's selected circle.
bool showCalendarDayFocus(QQuickWindow &window, QString *error)
{
    CalendarViewModel *vm = calendarModel(window, error);
    if (!vm)
        return false;
    // Finds the cell a number of days after the selected day by its ISO date. With 2025-03-10
    // selected, cell(1) looks for dayCell_2025-03-11. Near the end of a month a cell may be
    // absent, which the check below reports.
    auto cell = [&](int days) {
        return waitForScreenshotItem(
            window, QStringLiteral("dayCell_%1").arg(vm->selectedDay().addDays(days).toString(Qt::ISODate)));
    };
    QQuickItem *focused = cell(1);
    QQuickItem *hovered = cell(2);
    if (!focused || !hovered) {
        *error = QStringLiteral("the days after today are not in the month shown");
        return false;
    }
    // The Tab reason matters: Qt Quick Controls show the focus ring for focus that comes from the
    // keyboard, not for focus from a click.
    focused->forceActiveFocus(Qt::TabFocusReason);
    hoverScreenshotItem(window, hovered, QPointF(hovered->width() / 2, hovered->height() / 2));
    return true;
}

namespace {

// The keyboard's focus, brought by Tab, on a button of the first task row.
bool focusInFirstTask(QQuickWindow &window, const QString &control, QString *error)
{
    // Looks for the control once, without the second try that pressInFirstTask makes, so the
    // control must already exist in the row.
    QQuickItem *row = waitForScreenshotItem(window, QStringLiteral("taskRow_0"));
    QQuickItem *button = row ? findScreenshotItem(row, control) : nullptr;
    if (!button) {
        *error = QStringLiteral("the first task row has no %1").arg(control);
        return false;
    }
    button->forceActiveFocus(Qt::TabFocusReason);
    return true;
}

} // namespace

bool showCalendarCheckFocus(QQuickWindow &window, QString *error)
{
    return focusInFirstTask(window, QStringLiteral("taskCheck"), error);
}

bool showCalendarAddSubtaskFocus(QQuickWindow &window, QString *error)
{
    return focusInFirstTask(window, QStringLiteral("addSubtaskButton"), error);
}
