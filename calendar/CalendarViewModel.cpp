/*
 * Feeds the calendar page from the records of an object context: the month's day cells, and the
 * selected day's milestones, bills and tasks, published as keyed row models. A change of day,
 * month, filter, hidden goals or store runs the reload methods it affects, while the task and
 * category actions write to the records and save. Milestones and bills are loaded ahead of tasks,
 * because publishing the tasks also builds the combined day list out of all three. Built rows are
 * kept in the context's cache and reused while their schedule, day or record generations still
 * match, so a page opened again on the same context need not build them anew.
 */
#include "calendar/CalendarViewModel.h"

#include "calendar/CalendarSchedule.h"
#include "model/Bill.h"
#include "model/CalendarSubtask.h"
#include "model/CalendarTask.h"
#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/PersistenceController.h"
#include "model/Settings.h"
#include "model/Step.h"
#include "model/TaskCategory.h"
#include "platform/Clock.h"
#include "platform/Formatting.h"
#include "platform/UserDefaults.h"
#include "platform/store/ObjectContext.h"
#include "theme/ColorConversion.h"
#include "theme/RowStateStore.h"

#include <algorithm>
#include <cmath>

namespace {

// The decimal object id is the text form that rows carry and that the actions turn back into a
// number with toULongLong().
QString idOf(const Record *record)
{
    return record ? QString::number(record->objectId()) : QString();
}

// Text fields test their text trimmed of spaces and tabs only: a line break
// is content.
bool isBlank(const QString &text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    // Empty text ends here too, so a rename to nothing is refused just like one to spaces.
    return true;
}

// QUuid parses malformed text to the null id, and so it does the empty text stepRows gives a step
// without an id. Both become "no id" for the settings calls.
std::optional<QUuid> stepUuid(const QString &text)
{
    const QUuid id(text);
    if (id.isNull())
        return std::nullopt;
    return id;
}

QString frequencyIcon(MilestoneFrequency f)
{
    switch (f) {
    case MilestoneFrequency::oneTime: return QStringLiteral("checkmark.seal.fill");
    case MilestoneFrequency::daily: return QStringLiteral("sun.max.fill");
    case MilestoneFrequency::weekly: return QStringLiteral("7.circle.fill");
    case MilestoneFrequency::monthly: return QStringLiteral("calendar");
    case MilestoneFrequency::quarterly: return QStringLiteral("3.circle.fill");
    case MilestoneFrequency::biYearly: return QStringLiteral("2.circle.fill");
    case MilestoneFrequency::annually: return QStringLiteral("star.fill");
    }
    // The switch has no default case, so a compiler can warn when a frequency is added without an
    // icon. A value that matches no case gets an empty icon name.
    return {};
}

// Read again for each amount, so bills reloaded after a change of currency are written in the new
// one.
QString currencyCode()
{
    return UserDefaults::standard().stringValue(SettingsKeys::financeCurrencyCode,
                                                SettingsDefaults::financeCurrencyCode);
}

QString moneyText(double amount)
{
    // A stored amount that is not a number shows as nothing owed rather than
    // as "NaN" or an endless figure.
    return Formatting::money(std::isfinite(amount) ? amount : 0.0, currencyCode(), 0);
}

} // namespace

CalendarViewModel::CalendarViewModel(QObject *parent)
    : CalendarViewModel(PersistenceController::shared().viewContext(), parent)
{
}

// The context may be null: nothing is connected then and the lists come out empty. The models and
// their computed fields have to be in place before the first reload at the end, which already
// fills them.
CalendarViewModel::CalendarViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_days(new KeyedRowsModel(
          {"key", "date", "dayNumber", "isToday", "isSelected", "intensity", "hasTasks", "hasBill"}, this))
    , m_milestones(new KeyedRowsModel({"key", "goalTitle", "milestoneTitle", "goalColor", "frequencyLabel",
                                       "frequencyIcon", "frequencyColor", "steps", "milestoneId", "cardVersion",
                                       "stepsDay", "stepsVersion"},
                                      this))
    , m_tasks(new KeyedRowsModel({"key", "title", "notes", "hasNotes", "isCompleted", "isFollowUp", "isCarried",
                                  "isRepeating", "hasCategory", "categoryName", "categoryColor", "subtaskCount",
                                  "subtasks"},
                                 this))
    , m_dayRows(new KeyedRowsModel({"key", "taskId", "kind", "title", "notes", "hasNotes", "isCompleted", "isFollowUp",
                                    "isCarried", "isRepeating", "hasCategory", "categoryName", "categoryColor",
                                    "subtaskCount", "subtasks", "taskIndex", "goalTitle", "milestoneTitle",
                                    "goalColor", "frequencyLabel", "frequencyIcon", "frequencyColor", "steps",
                                    "milestoneId", "cardVersion", "stepsDay", "stepsVersion",
                                    "bills"},
                                   this))
    , m_categoryChips(new KeyedRowsModel({"key", "label", "chipColor"}, this))
    , m_rowStates(new RowStateStore(this))
{
    const QDateTime now = Clock::now();
    // Holds some day of the shown month, not necessarily the 1st. The schedule functions take the
    // month from it.
    m_currentMonth = now.toLocalTime().date();
    m_selectedDay = m_currentMonth;
    const QDateTime inAMonth = now.addMonths(1);
    // Adding a month can leave the range of valid dates. The present moment then stands in, so the
    // end of repetition starts out valid.
    m_repeatUntilDate = inAMonth.isValid() ? inAMonth : now;

    // A toast passes through two single-shot timers: the first ends its showing and starts the
    // second, which clears the text.
    m_toastHide.setSingleShot(true);
    m_toastHide.setInterval(toastShownMs);
    m_toastClear.setSingleShot(true);
    m_toastClear.setInterval(toastLeavingMs);
    // The timers belong to this object, so a toast never outlives the page.
    connect(&m_toastHide, &QTimer::timeout, this, [this] {
        // The message stays set for now, so the toast still has its words while it leaves the
        // screen.
        m_showToast = false;
        emit toastChanged();
        m_toastClear.start();
    });
    connect(&m_toastClear, &QTimer::timeout, this, [this] {
        m_toastMessage.clear();
        emit toastChanged();
    });

    // A task's subtask rows are made when a row first reads them: a day can
    // list dozens of tasks, and only the few in view show their subtasks.
    m_tasks->setComputedField("subtasks", [this](const QVariantMap &row) {
        return QVariant::fromValue(subtaskRowsFor(row.value(QStringLiteral("key")).toString()));
    });
    // A milestone card's texts and colours are read from its records when a
    // card is made: a day lists some hundred milestones below its tasks, and
    // few of them ever come into view. The row carries the records'
    // generations, so that it changes when they do.
    for (const char *field : {"goalTitle", "milestoneTitle", "goalColor", "frequencyLabel", "frequencyIcon",
                              "frequencyColor"}) {
        // The captured name is a view into a string literal, which lives as long as the program,
        // so the stored function can keep it without a copy.
        const auto compute = [this, name = QLatin1String(field)](const QVariantMap &row) {
            return milestoneCardField(row, name);
        };
        m_milestones->setComputedField(field, compute);
        m_dayRows->setComputedField(field, compute);
    }
    // One function serves both models, since milestone rows carry milestoneId and stepsDay in
    // either list.
    const auto steps = [this](const QVariantMap &row) {
        return stepRows(row.value(QStringLiteral("milestoneId")).toString(),
                        row.value(QStringLiteral("stepsDay")).toString());
    };
    m_milestones->setComputedField("steps", steps);
    m_dayRows->setComputedField("steps", steps);
    // A task row of the day list shows its subtasks through its slot's own
    // rows, made from the task's subtask rows.
    m_dayRows->setComputedField("subtasks", [this](const QVariantMap &row) {
        if (row.value(QStringLiteral("kind")).toString() != QLatin1String("task"))
            return QVariant();
        // The row key is "t" followed by the slot, so mid(1) turns "t12" into slot "12". The task
        // itself is found through taskId, because the key names a place in the list and not a
        // record.
        return QVariant::fromValue(slotSubtaskRows(row.value(QStringLiteral("key")).toString().mid(1),
                                                   subtaskRowsFor(row.value(QStringLiteral("taskId")).toString())));
    });

    if (m_context)
        connect(m_context, &ObjectContext::objectsDidChange, this, &CalendarViewModel::storeChanged);
    // Milestones and bills come first: reloadTasks ends in publishDayRows, which reads m_bills and
    // the milestone rows and would otherwise build the day list without them.
    reloadMilestones();
    reloadBills();
    reloadTasks();
    reloadCategories();
    reloadMarks();
}

CalendarViewModel::~CalendarViewModel() = default;

// ---- month ------------------------------------------------------------------

QString CalendarViewModel::monthTitle() const
{
    return CalendarSchedule::monthTitle(m_currentMonth);
}

int CalendarViewModel::firstWeekdayOffset() const
{
    return CalendarSchedule::firstWeekdayOffset(m_currentMonth);
}

void CalendarViewModel::previousMonth()
{
    // QDate clamps the day when the target month is shorter, so 31 March goes back to the last day
    // of February and no month is skipped. The selected day stays where it is.
    m_currentMonth = m_currentMonth.addMonths(-1);
    emit monthChanged();
    reloadMarks();
}

void CalendarViewModel::nextMonth()
{
    m_currentMonth = m_currentMonth.addMonths(1);
    emit monthChanged();
    reloadMarks();
}

// Brings m_schedule up to date and returns it. m_scheduleToday doubles as the mark of staleness:
// setHiddenGoalIds and storeChanged empty it, an empty optional differs from any date, and the
// next call asks for the schedule again. The shared schedule may turn out to be the same object,
// and the pointer comparisons in the callers then find nothing changed.
const CalendarSchedule::MilestoneSchedule &CalendarViewModel::schedule()
{
    // A goal without a creation date is scheduled from today, so the rules
    // are worked out again on a new day.
    const QDateTime now = Clock::now();
    const QDate today = now.toLocalTime().date();
    if (m_scheduleToday != today || !m_schedule) {
        // Without a context an empty schedule is made, so m_schedule is not null once this has
        // run.
        m_schedule = m_context ? CalendarSchedule::MilestoneSchedule::shared(*m_context, hiddenGoals(), now)
                               : std::make_shared<const CalendarSchedule::MilestoneSchedule>();
        m_scheduleToday = today;
    }
    return *m_schedule;
}

void CalendarViewModel::reloadMarks()
{
    if (m_context) {
        (void)schedule();
        // The call above is made for its effect on m_schedule. The shared pointer itself is handed
        // on, as the kept marks are tied to the schedule they were worked out from.
        m_marks = CalendarSchedule::keptMonthMarks(*m_context, m_schedule, m_currentMonth);
    } else {
        m_marks.reset();
    }
    publishMarks();
}

// Turns the marks into cell rows. It is separate from reloadMarks so that choosing another day can
// move the selection without working out the month's marks again.
void CalendarViewModel::publishMarks()
{
    if (!m_marks) {
        m_days->setRows({});
        return;
    }
    const QDate today = Clock::now().toLocalTime().date();
    // The built cells live with the context, or in this object when there is none, together with
    // the three things they depend on.
    DayCells &kept =
        m_context ? m_context->cache<DayCells>(QByteArrayLiteral("CalendarViewModel.dayCells")) : m_ownDayCells;
    // Comparing the marks by pointer is enough, because changed marks arrive as a new vector.
    // Today and the selected day are compared as well, since they decide two of the cell's fields.
    if (kept.marks != m_marks || kept.today != today || kept.selected != m_selectedDay) {
        // Cells are keyed by their day of the month, so another month updates
        // the cells in place instead of making them afresh.
        QList<QVariantMap> rows;
        rows.reserve(qsizetype(m_marks->size()));
        for (const auto &m : *m_marks) {
            rows.append(QVariantMap{{QStringLiteral("key"), QString::number(m.day.day())},
                                    {QStringLiteral("date"), m.day.toString(Qt::ISODate)},
                                    {QStringLiteral("dayNumber"), m.day.day()},
                                    {QStringLiteral("isToday"), m.day == today},
                                    {QStringLiteral("isSelected"), m.day == m_selectedDay},
                                    {QStringLiteral("intensity"), m.intensity},
                                    {QStringLiteral("hasTasks"), m.hasTasks},
                                    {QStringLiteral("hasBill"), m.hasBill}});
        }
        // The kept cells share ownership of their marks. The old vector therefore stays alive, and
        // a newer one cannot turn up at the same address and pass for it.
        kept = DayCells{m_marks, today, m_selectedDay, rows};
    }
    m_days->setRows(kept.rows);
}

// Works out one text or colour of a milestone card at the time it is read. The row holds an id and
// not a pointer, so the milestone is looked up on each read, and a milestone that is not found or
// has no goal gives an invalid value.
QVariant CalendarViewModel::milestoneCardField(const QVariantMap &row, QLatin1String field) const
{
    const auto id = row.constFind(QStringLiteral("milestoneId"));
    const Milestone *milestone =
        m_context && id != row.cend() ? m_context->objectWithId<Milestone>(id->toString().toULongLong()) : nullptr;
    const Goal *goal = milestone ? milestone->goal() : nullptr;
    if (!goal)
        return {};
    if (field == QLatin1String("goalTitle"))
        return goal->title().value_or(QStringLiteral("Untitled Goal"));
    if (field == QLatin1String("milestoneTitle"))
        return milestone->title().value_or(QStringLiteral("Untitled Milestone"));
    if (field == QLatin1String("goalColor"))
        return goalColorFromHex(goal->colorHex());
    // The frequency is stored as raw text. Missing text and text that names no known frequency
    // both leave this empty, and the card's label, icon and colour are then empty strings.
    std::optional<MilestoneFrequency> frequency;
    if (const auto &raw = milestone->frequency())
        frequency = fromRawValue<MilestoneFrequency>(*raw);
    if (!frequency)
        return QString();
    if (field == QLatin1String("frequencyLabel"))
        return rawValue(*frequency);
    if (field == QLatin1String("frequencyIcon"))
        return frequencyIcon(*frequency);
    // Of the six fields registered in the constructor, frequencyColor is the one left here. A
    // further field needs its own test above, or it would be given this colour.
    return frequencyColor(*frequency);
}

// Makes the step rows of one milestone for one day. An id that finds no milestone gives an empty
// list.
QVariantList CalendarViewModel::stepRows(const QString &milestoneId, const QString &isoDay) const
{
    QVariantList steps;
    const Milestone *milestone = m_context ? m_context->objectWithId<Milestone>(milestoneId.toULongLong()) : nullptr;
    if (!milestone)
        return steps;
    for (const Step *step : milestone->sortedSteps()) {
        // This UUID text is what the page hands back to read or store a step's check mark and
        // note. It is empty for a step without a usable UUID.
        const QString stepId = step->id() && !step->id()->isNull() ? SettingsKeys::uuidText(step->id()) : QString();
        // The key joins the object id and the day, as in "7/2026-03-10", so the same step has
        // another key on another day and the two are not taken for one row.
        steps.append(QVariantMap{
            {QStringLiteral("key"), idOf(step) + QLatin1Char('/') + isoDay},
            {QStringLiteral("stepId"), stepId},
            {QStringLiteral("title"), step->title().value_or(QStringLiteral("Untitled Step"))},
            {QStringLiteral("isNote"), step->inputType() == QStringLiteral("Write a note")},
            {QStringLiteral("day"), isoDay},
        });
    }
    return steps;
}

// ---- selected day ---------------------------------------------------------------

void CalendarViewModel::selectDay(const QString &isoDay)
{
    // Text that is no ISO date parses to an invalid date, which the overload ignores, leaving the
    // selection as it was.
    selectDay(QDate::fromString(isoDay, Qt::ISODate));
}

void CalendarViewModel::selectDay(QDate day)
{
    if (!day.isValid())
        return;
    // Choosing the selected day again still reloads its lists, but it keeps the filter and sends
    // no selectedDayChanged.
    const bool changed = day != m_selectedDay;
    m_selectedDay = day;
    // A filter belongs to the day it was chosen on.
    if (changed) {
        m_filterCategory = 0;
        emit selectedDayChanged();
    }
    // Tasks come after milestones and bills, as their reload also publishes the combined day list.
    // The month's marks do not depend on the selected day, so the cells are merely published
    // again.
    reloadMilestones();
    reloadBills();
    reloadTasks();
    publishMarks();
}

QString CalendarViewModel::selectedDateTitle() const
{
    return CalendarSchedule::dayTitle(m_selectedDay);
}

QString CalendarViewModel::countLine() const
{
    return CalendarSchedule::countLine(m_dueMilestones);
}

QStringList CalendarViewModel::hiddenGoalIds() const
{
    QStringList ids(m_hiddenGoalIds.cbegin(), m_hiddenGoalIds.cend());
    // A set has no fixed order, so the ids are sorted to give the same list for the same set. They
    // sort as text: "10" comes before "9".
    ids.sort();
    return ids;
}

void CalendarViewModel::setHiddenGoalIds(const QStringList &ids)
{
    // Compared as sets, so a list with the same ids in another order, or with repeats, counts as
    // no change.
    const QSet<QString> set(ids.cbegin(), ids.cend());
    if (set == m_hiddenGoalIds)
        return;
    m_hiddenGoalIds = set;
    // Marks the schedule as stale. Without this the reloads below would go on using the rules that
    // were worked out for the earlier hidden goals.
    m_scheduleToday.reset();
    emit hiddenGoalIdsChanged();
    reloadMilestones();
    // reloadMilestones leaves the combined day list alone, so it is published here. Tasks and
    // bills do not depend on the hidden goals and need no reload.
    publishDayRows();
    reloadMarks();
}

QSet<quint64> CalendarViewModel::hiddenGoals() const
{
    QSet<quint64> ids;
    for (const QString &id : m_hiddenGoalIds)
        ids.insert(id.toULongLong());
    return ids;
}

// Lists the milestones due on the selected day, once for the milestone model and once, with other
// keys, for the day list. The day list's rows are just stored in m_dayMilestoneRows, so the caller
// has to run publishDayRows afterwards, directly or through reloadTasks.
void CalendarViewModel::reloadMilestones()
{
    QList<QVariantMap> rows;
    QSet<QString> listed;
    m_dayMilestoneRows.clear();
    if (m_context) {
        // The context keeps one set of rows under this name, so rows for another day or another
        // schedule replace the ones before.
        auto &kept = m_context->cache<MilestoneRows>(QByteArrayLiteral("CalendarViewModel.milestoneRows"));
        (void)schedule();
        // The order is goal, milestone, step, and the indices used below rely on it.
        const std::array<quint64, 3> generations{m_context->generation<Goal>(), m_context->generation<Milestone>(),
                                                 m_context->generation<Step>()};
        // The step generation is compared on its own account: an edited step leaves the due days
        // alone, yet the rows must take a new stepsVersion so that their steps are read again.
        if (kept.schedule != m_schedule || kept.day != m_selectedDay || kept.generations != generations) {
            const QString day = selectedDayText();
            const QString stepsVersion = QString::number(generations[2]);
            // The dot keeps pairs of generations apart: 1 and 23 give "1.23", 12 and 3 give
            // "12.3", where plain joining would give "123" for both.
            const QString cardVersion =
                QString::number(generations[0]) + QLatin1Char('.') + QString::number(generations[1]);
            // Every row starts as a copy of one made here: copying a map
            // costs less than building one field by field.
            const QVariantMap card{{QStringLiteral("cardVersion"), cardVersion},
                                   {QStringLiteral("stepsDay"), day},
                                   {QStringLiteral("stepsVersion"), stepsVersion}};
            QVariantMap dayCard = card;
            dayCard.insert(QStringLiteral("kind"), QStringLiteral("milestone"));
            QList<QVariantMap> made;
            QList<QVariantMap> dayRows;
            QSet<QString> ids;
            for (const auto &due : m_schedule->dueOn(m_selectedDay)) {
                const QString id = idOf(due.milestone);
                ids.insert(id);
                // The card's texts and colours, and its steps, are worked out
                // only for the cards that are made (milestoneCardField,
                // stepRows); a change to a goal or a milestone moves
                // cardVersion, one to a step stepsVersion.
                QVariantMap row = card;
                row.insert(QStringLiteral("key"), id);
                row.insert(QStringLiteral("milestoneId"), id);
                made.append(row);
                row = dayCard;
                // The prefix keeps milestone keys clear of the day list's other keys, which are
                // "t" with a slot, "bills" and "goals".
                row.insert(QStringLiteral("key"), QStringLiteral("m") + id);
                row.insert(QStringLiteral("milestoneId"), id);
                dayRows.append(row);
            }
            kept = MilestoneRows{m_schedule, m_selectedDay, generations, made, dayRows, ids};
        }
        rows = kept.rows;
        listed = kept.listed;
        m_dayMilestoneRows = kept.dayRows;
    }
    // Compared before m_dueMilestones is overwritten, and signalled at the end, when the count and
    // the rows agree.
    const bool countChanged = m_dueMilestones != rows.size();
    m_dueMilestones = int(rows.size());
    // Before the cards go: a card that leaves must not leave its state behind.
    m_listedMilestones = listed;
    // The row state store takes the full set of listed ids, so the tasks are passed along. With
    // the milestones alone, the state of the open task rows would be dropped.
    m_rowStates->setListed(m_listedTasks | m_listedMilestones);
    m_milestones->setRows(rows);
    if (countChanged)
        emit milestonesChanged();
}

void CalendarViewModel::reloadTasks()
{
    // The day's tasks are fetched here and filtered in publishTasks, so a change of filter works
    // on the fetched list without going back to the store.
    m_dayTasks = m_context ? CalendarSchedule::tasksOn(*m_context, m_selectedDay) : QList<CalendarTask *>();
    publishTasks();
}

KeyedRowsModel *CalendarViewModel::subtaskRowsFor(const QString &taskId)
{
    // A model that exists is returned as it stands. Keeping it up to date is the work of
    // publishTasks, which refills it after the records changed.
    if (KeyedRowsModel *rows = m_subtaskRows.value(taskId.toULongLong()))
        return rows;
    CalendarTask *t = task(taskId);
    return t ? subtaskRowsFor(*t) : nullptr;
}

KeyedRowsModel *CalendarViewModel::subtaskRowsFor(CalendarTask &task)
{
    // This is a reference into the hash, and a new task gets a null entry to fill. It holds as
    // long as nothing else is inserted or removed before the method returns.
    KeyedRowsModel *&rows = m_subtaskRows[task.objectId()];
    if (!rows)
        rows = new KeyedRowsModel({"key", "title", "notes", "hasNotes", "isCompleted"}, this);
    QList<QVariantMap> list;
    for (const CalendarSubtask *s : task.sortedSubtasks()) {
        list.append(QVariantMap{{QStringLiteral("key"), idOf(s)},
                     {QStringLiteral("title"), s->title().value_or(QStringLiteral("Untitled Subtask"))},
                     {QStringLiteral("notes"), s->notes().value_or(QString())},
                     {QStringLiteral("hasNotes"), !s->notes().value_or(QString()).isEmpty()},
                     {QStringLiteral("isCompleted"), s->isCompleted()}});
    }
    // The same model object is refilled, so a row that already shows it follows along without
    // being handed a new one.
    rows->setRows(list);
    return rows;
}

// Builds the rows of the day's tasks that pass the filter, reusing kept rows where it can, then
// passes them to the day list and drops what belongs to tasks no longer shown.
void CalendarViewModel::publishTasks()
{
    QList<QVariantMap> rows;
    QSet<quint64> shown;
    QSet<QString> listed;
    const std::array<quint64, 3> stamp = taskRowsStamp();
    // Two stamps are in play. This one tells whether the page's own subtask models are behind the
    // records; the one in the kept rows tells whether the shared rows are. Another page on the
    // same context may have renewed the shared rows already, so neither can stand for the other.
    const bool recordsChanged = stamp != m_taskRowsStamp;
    m_taskRowsStamp = stamp;
    TaskRows &kept = taskRows();
    // The stamp covers tasks, subtasks and categories as a whole and does not say which record
    // changed, so all kept rows go.
    if (kept.stamp != stamp) {
        kept.rows.clear();
        kept.dayRows.clear();
        kept.stamp = stamp;
    }
    for (CalendarTask *task : std::as_const(m_dayTasks)) {
        const TaskCategory *category = task->category();
        // A filter of 0 lets all tasks through. With a filter set, a task without a category is
        // left out.
        if (m_filterCategory && (!category || category->objectId() != m_filterCategory))
            continue;
        shown.insert(task->objectId());
        listed.insert(idOf(task));
        // Subtasks are listed beside their task, so the state held for their rows lasts as long as
        // the task is shown.
        for (const CalendarSubtask *s : task->subtasks())
            listed.insert(idOf(s));
        // Subtask rows already made follow their task in place, so a row
        // showing them keeps its subtask rows.
        if (recordsChanged && m_subtaskRows.contains(task->objectId()))
            (void)subtaskRowsFor(*task);
        // Nothing changed since its row was made.
        const auto cached = kept.rows.constFind(task->objectId());
        if (cached != kept.rows.cend()) {
            rows.append(*cached);
            continue;
        }
        const QString notes = task->notes().value_or(QString());
        rows.append(QVariantMap{
            {QStringLiteral("key"), idOf(task)},
            {QStringLiteral("title"), task->title().value_or(QStringLiteral("Untitled Task"))},
            {QStringLiteral("notes"), notes},
            {QStringLiteral("hasNotes"), !notes.isEmpty()},
            {QStringLiteral("isCompleted"), task->isCompleted()},
            {QStringLiteral("isFollowUp"), task->isFollowUp()},
            {QStringLiteral("isCarried"), task->carriedFromDateStored().hasValue()},
            {QStringLiteral("isRepeating"), task->repeatFrequency().has_value()},
            {QStringLiteral("hasCategory"), category != nullptr},
            {QStringLiteral("categoryName"), category ? CalendarSchedule::categoryLabel(category->name()) : QString()},
            {QStringLiteral("categoryColor"),
             category ? CalendarSchedule::categoryColor(category->colorHex()) : QString()},
            {QStringLiteral("subtaskCount"), int(task->subtasks().size())},
        });
        // The kept row has no subtasks field, as that one is computed on reading. What it does
        // hold comes from the task, its subtask count and its category, the three kinds of record
        // in the stamp.
        kept.rows.insert(task->objectId(), rows.constLast());
    }
    // Before the rows go: a row that leaves must not leave its state behind.
    m_listedTasks = listed;
    m_rowStates->setListed(m_listedTasks | m_listedMilestones);
    m_tasks->setRows(rows);
    publishDayRows();
    // Rows and subtask lists of tasks that left go with them.
    for (auto it = m_subtaskRows.begin(); it != m_subtaskRows.end();) {
        if (shown.contains(it.key())) {
            ++it;
            continue;
        }
        // The model is deleted once control is back in the event loop, since a delegate on its way
        // out may still refer to it in this turn.
        it.value()->deleteLater();
        it = m_subtaskRows.erase(it);
    }
    // Keeps the cache to the tasks now shown, so it does not grow with the days visited. A task
    // hidden by the filter loses its row as well and gets a new one when the filter is lifted.
    kept.rows.removeIf([&](const auto &it) { return !shown.contains(it.key()); });
    reloadCategoriesInUse();
    emit tasksChanged();
}

void CalendarViewModel::reloadCategoriesInUse()
{
    QVariantList list;
    QList<QVariantMap> chips;
    QSet<quint64> seen;
    // Goes over all the day's tasks and not just the filtered ones, so the other categories stay
    // on offer while one is chosen. Each category appears once, in the order of its first task.
    for (const CalendarTask *task : m_dayTasks) {
        const TaskCategory *c = task->category();
        if (!c || seen.contains(c->objectId()))
            continue;
        seen.insert(c->objectId());
        const QString id = idOf(c);
        const QString label = CalendarSchedule::categoryLabel(c->name());
        const QString color = CalendarSchedule::categoryColor(c->colorHex());
        list.append(QVariantMap{{QStringLiteral("id"), id},
                                {QStringLiteral("label"), label},
                                {QStringLiteral("color"), color}});
        chips.append(QVariantMap{{QStringLiteral("key"), id},
                                 {QStringLiteral("label"), label},
                                 {QStringLiteral("chipColor"), color}});
    }
    m_categoryChips->setRows(chips);
    // Compared by value, because this runs on each publishing of the tasks and the categories in
    // use are often the same.
    if (list == m_categoriesInUse)
        return;
    m_categoriesInUse = list;
    emit categoriesInUseChanged();
}

QString CalendarViewModel::filterCategoryId() const
{
    return m_filterCategory ? QString::number(m_filterCategory) : QString();
}

void CalendarViewModel::setFilterCategoryId(const QString &categoryId)
{
    // Empty text converts to 0, the value for no filter, so passing an empty id clears it.
    const quint64 id = categoryId.toULongLong();
    if (id == m_filterCategory)
        return;
    m_filterCategory = id;
    // The filter has no signal of its own here; tasksChanged, sent at the end of publishTasks,
    // goes out after the new rows are in place.
    publishTasks();
}

QString CalendarViewModel::filterCategoryLabel() const
{
    // The category is looked up on each call. Without a filter, or when the id finds no category,
    // the label is empty.
    const TaskCategory *c = m_context && m_filterCategory ? m_context->objectWithId<TaskCategory>(m_filterCategory)
                                                          : nullptr;
    return c ? CalendarSchedule::categoryLabel(c->name()) : QString();
}

void CalendarViewModel::reloadBills()
{
    QVariantList bills;
    if (m_context) {
        for (const Bill *bill : CalendarSchedule::billsDueOn(*m_context, m_selectedDay))
            bills.append(QVariantMap{{QStringLiteral("key"), idOf(bill)},
                                     {QStringLiteral("name"), bill->name().value_or(QStringLiteral("Untitled Bill"))},
                                     {QStringLiteral("category"), bill->category().value_or(QStringLiteral("Other"))},
                                     {QStringLiteral("amountText"), moneyText(bill->amount())}});
    }
    // Runs on any change to the store, so billsChanged is sent just when the shown bills differ.
    // The combined day list is not touched here; the callers follow with reloadTasks, which
    // publishes it.
    if (bills == m_bills)
        return;
    m_bills = bills;
    emit billsChanged();
}

CalendarViewModel::TaskRows &CalendarViewModel::taskRows()
{
    // Without a context there is no shared cache, and the rows are kept in this object.
    return m_context ? m_context->cache<TaskRows>(QByteArrayLiteral("CalendarViewModel.taskRows")) : m_ownTaskRows;
}

std::array<quint64, 3> CalendarViewModel::taskRowsStamp() const
{
    // Without a context the stamp is three zeros and stays so.
    if (!m_context)
        return {};
    return {m_context->generation<CalendarTask>(), m_context->generation<CalendarSubtask>(),
            m_context->generation<TaskCategory>()};
}

namespace {
// Whether a day-list row was made from this task row: every field of the
// task row but the key, which the day list prefixes.
bool rowCameFrom(const QVariantMap &row, const QVariantMap &task)
{
    // Goes over the task row's fields, so what the day list added to its own row (taskId, kind,
    // taskIndex) is not compared. publishDayRows checks the key and the index itself.
    for (auto it = task.cbegin(); it != task.cend(); ++it) {
        if (it.key() == QLatin1String("key"))
            continue;
        const auto found = row.constFind(it.key());
        if (found == row.cend() || found.value() != it.value())
            return false;
    }
    return true;
}
} // namespace

// Gives each record a slot, the lasting identity of a row, so that new records take over rows
// already made. With A, B and C in slots 1, 2 and 3, the list B, D, E leaves 1 and 3 free: B keeps
// 2, D takes 1 and E takes 3, and the result is 2, 1, 3. A fourth new record would get ++last,
// here 4. The records must be distinct, as a repeated new one would take two slots.
QStringList CalendarViewModel::Slots::assign(const QStringList &records)
{
    const QSet<QString> listed(records.cbegin(), records.cend());
    QStringList free;
    for (const QString &slot : std::as_const(order))
        if (!listed.contains(recordOf.value(slot)))
            free.append(slot);
    QHash<QString, QString> places;
    QHash<QString, QString> recordsOf;
    QStringList newOrder;
    for (const QString &record : records) {
        QString slot = slotOf.value(record);
        if (slot.isEmpty())
            slot = free.isEmpty() ? QString::number(++last) : free.takeFirst();
        places.insert(record, slot);
        recordsOf.insert(slot, record);
        newOrder.append(slot);
    }
    // The tables are replaced as a whole, so a slot left free this time is forgotten. After three
    // records shrink to one, last is still 3 and the next new record gets slot 4.
    slotOf = places;
    recordOf = recordsOf;
    order = newOrder;
    return newOrder;
}

// Fills the subtask rows that belong to a slot of the day list. The model stays with the slot when
// another task moves in, so the subtask rows are taken over in the same way as the task row around
// them. A null source gives an empty list.
KeyedRowsModel *CalendarViewModel::slotSubtaskRows(const QString &slot, const KeyedRowsModel *taskSubtasks)
{
    SlotSubtasks &shown = m_slotSubtasks[slot];
    if (!shown.rows)
        shown.rows = new KeyedRowsModel({"key", "subtaskId", "title", "notes", "hasNotes", "isCompleted"}, this);
    const QList<QVariantMap> source = taskSubtasks ? taskSubtasks->rows() : QList<QVariantMap>();
    // The same subtasks as last time leave the model untouched. A new slot whose task has no
    // subtasks ends here too, as its model starts out empty.
    if (source == shown.source)
        return shown.rows;
    shown.source = source;
    QStringList ids;
    for (const QVariantMap &subtask : source)
        ids.append(subtask.value(QStringLiteral("key")).toString());
    const QStringList places = shown.places.assign(ids);
    QList<QVariantMap> rows;
    for (int i = 0; i < source.size(); ++i) {
        QVariantMap row = source.at(i);
        // The key becomes the place in the slot, and the record's id moves to subtaskId, which is
        // what the subtask actions need.
        row.insert(QStringLiteral("key"), places.at(i));
        row.insert(QStringLiteral("subtaskId"), ids.at(i));
        rows.append(row);
    }
    shown.rows->setRows(rows);
    return shown.rows;
}

// Builds the one list the day is shown in: tasks, then a single row with the bills, then the goals
// heading and its milestone cards. It takes the tasks from m_tasks and the cards from
// m_dayMilestoneRows, so both must be current before it runs.
void CalendarViewModel::publishDayRows()
{
    if (!m_dayRows)
        return;
    QList<QVariantMap> rows;
    int taskIndex = 0;
    QHash<QString, QVariantMap> dayTaskRows;
    // Another day mostly lists other tasks: they take over the rows (and
    // their subtasks the subtask rows) of the tasks that left.
    QStringList taskKeys;
    for (const QVariantMap &task : m_tasks->rows())
        taskKeys.append(task.value(QStringLiteral("key")).toString());
    const QStringList places = m_taskSlots.assign(taskKeys);
    TaskRows &keptRows = taskRows();
    for (const QVariantMap &task : m_tasks->rows()) {
        const QString &key = taskKeys.at(taskIndex);
        const QString &slot = places.at(taskIndex);
        // The key follows the slot and not the task. When the day changes, a row for "t3" stays in
        // the list and takes on another task's fields.
        const QString rowKey = QStringLiteral("t") + slot;
        // A slot's subtask rows are made when a delegate first reads them
        // (a day can list hundreds of tasks); once made, they follow.
        if (m_slotSubtasks.contains(slot))
            (void)slotSubtaskRows(slot, subtaskRowsFor(key));
        // The task's row in its slot and place as last time: the same row again.
        QVariantMap row = keptRows.dayRows.value(key);
        // A kept row is used again when its place, slot and task fields all match. A missing
        // taskIndex reads as 0 and would match the first place, hence the test for an empty row.
        if (row.value(QStringLiteral("taskIndex")).toInt() != taskIndex || row.isEmpty()
            || row.value(QStringLiteral("key")).toString() != rowKey || !rowCameFrom(row, task)) {
            row = task;
            row.insert(QStringLiteral("key"), rowKey);
            row.insert(QStringLiteral("taskId"), key);
            row.insert(QStringLiteral("kind"), QStringLiteral("task"));
            row.insert(QStringLiteral("taskIndex"), taskIndex);
        }
        ++taskIndex;
        dayTaskRows.insert(key, row);
        rows.append(row);
    }
    // Replaces the kept rows as a whole, so those of tasks that left the list go with it.
    keptRows.dayRows = dayTaskRows;
    if (!m_bills.isEmpty())
        rows.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("bills")},
                                {QStringLiteral("kind"), QStringLiteral("bills")},
                                {QStringLiteral("bills"), m_bills}});
    // The heading row is added just when milestone cards follow it.
    if (m_milestones->count() > 0)
        rows.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("goals")},
                                {QStringLiteral("kind"), QStringLiteral("goals")}});
    rows.append(m_dayMilestoneRows);
    m_dayRows->setRows(rows);
}

QVariantList CalendarViewModel::bills() const
{
    return m_bills;
}

// ---- categories -------------------------------------------------------------------

void CalendarViewModel::reloadCategories()
{
    const QVariantList before = categories();
    // Sorted by the stored creation instant, oldest first.
    m_categories = m_context ? m_context->fetch<TaskCategory>({}, [](const TaskCategory *a, const TaskCategory *b) {
        return a->createdAtStored().msecs < b->createdAtStored().msecs;
    })
                             : QList<TaskCategory *>();
    if (categories() != before)
        emit categoriesChanged();
}

QVariantList CalendarViewModel::categories() const
{
    QVariantList list;
    for (const TaskCategory *c : m_categories)
        list.append(QVariantMap{{QStringLiteral("id"), idOf(c)},
                                {QStringLiteral("label"), CalendarSchedule::categoryLabel(c->name())},
                                {QStringLiteral("color"), CalendarSchedule::categoryColor(c->colorHex())}});
    return list;
}

QString CalendarViewModel::createCategory(const QString &name, const QString &colorHex)
{
    if (!m_context)
        return {};
    auto *category = TaskCategory::create(*m_context);
    category->setId(QUuid::createUuid());
    category->setName(name);
    category->setColorHex(colorHex);
    category->setCreatedAt(Clock::now());
    save();
    // Loaded at once, so the new category is already in categories() when the caller uses the
    // returned id.
    reloadCategories();
    return idOf(category);
}

QVariantList CalendarViewModel::presetColors()
{
    // Built on the first call and shared from then on. C++ makes the initialisation of a local
    // static run once.
    static const QVariantList colors = [] {
        QVariantList list;
        const std::pair<const char *, const char *> presets[] = {
            {"Purple", "#8B5CF6"}, {"Blue", "#3B82F6"},   {"Cyan", "#06B6D4"}, {"Green", "#22C55E"},
            {"Yellow", "#EAB308"}, {"Orange", "#F97316"}, {"Red", "#EF4444"},  {"Pink", "#EC4899"},
        };
        for (const auto &[name, hex] : presets)
            list.append(QVariantMap{{QStringLiteral("name"), QString::fromLatin1(name)},
                                    {QStringLiteral("hex"), QString::fromLatin1(hex)}});
        return list;
    }();
    return colors;
}

QStringList CalendarViewModel::repeatFrequencies()
{
    QStringList list;
    // These raw texts are what addTask parses back, so a choice from this list comes through as a
    // frequency.
    for (TaskRepeatFrequency f : allCases<TaskRepeatFrequency>())
        list.append(rawValue(f));
    return list;
}

// ---- task actions -----------------------------------------------------------------

CalendarTask *CalendarViewModel::task(const QString &taskId) const
{
    // Looks the id up afresh, and callers test the result for null, so an id that finds no record
    // makes an action do nothing.
    return m_context ? m_context->objectWithId<CalendarTask>(taskId.toULongLong()) : nullptr;
}

CalendarSubtask *CalendarViewModel::subtask(const QString &subtaskId) const
{
    return m_context ? m_context->objectWithId<CalendarSubtask>(subtaskId.toULongLong()) : nullptr;
}

TaskCategory *CalendarViewModel::category(const QString &categoryId) const
{
    // An empty id means no category. The null result is a normal value for addTask, which then
    // stores the task without one.
    return m_context && !categoryId.isEmpty() ? m_context->objectWithId<TaskCategory>(categoryId.toULongLong())
                                              : nullptr;
}

void CalendarViewModel::save()
{
    // A failed save stays pending in the context and goes out with the next.
    if (m_context)
        m_context->save();
}

void CalendarViewModel::setRepeatUntilDate(const QDateTime &date)
{
    // An invalid date is ignored, which keeps m_repeatUntilDate fit to be stored by addTask.
    if (!date.isValid() || date == m_repeatUntilDate)
        return;
    m_repeatUntilDate = date;
    emit repeatUntilDateChanged();
}

// At 15:00 on 10 March, with 12 March selected, this is the start of 12 March. With 10 March or an
// earlier day selected it is the present moment.
QDateTime CalendarViewModel::repeatUntilMinimum() const
{
    // No end before now, and none before the day the task starts on.
    return std::max(Clock::now(), m_selectedDay.startOfDay());
}

bool CalendarViewModel::addTask(const QString &title, const QString &categoryId, const QString &repeatFrequency)
{
    if (title.isEmpty() || !m_context)
        return false;
    // Empty text, or text that names no frequency, gives no value, and the task is then a one-off
    // without an end of repetition.
    const auto frequency = fromRawValue<TaskRepeatFrequency>(repeatFrequency);
    auto *task = CalendarTask::create(*m_context);
    task->setId(QUuid::createUuid());
    task->setTitle(title);
    // Stored as the first moment of the local day. startOfDay finds it even on a day whose
    // midnight is skipped by a clock change.
    task->setDate(m_selectedDay.startOfDay());
    task->setIsCompleted(false);
    task->setCreatedAt(Clock::now());
    task->setCategory(category(categoryId));
    if (frequency) {
        task->setRepeatFrequency(rawValue(*frequency));
        // If 1 April was picked and the task is for 5 April, the end moves to 5 April, so the task
        // has at least its own day.
        task->setRepeatUntil(CalendarSchedule::repeatUntilFor(m_repeatUntilDate, m_selectedDay));
    }
    save();
    // The new task belongs to the selected day, so the list and the month's marks are brought up
    // to date before returning.
    reloadTasks();
    reloadMarks();
    return true;
}

// Makes an open copy of a task on another day and saves it; the source is not changed. The
// repetition is not copied, so the copy of a repeating task is a one-off. The context must not be
// null, which holds for both callers, as they found the source in it.
void CalendarViewModel::copyTask(const CalendarTask &source, QDate day, bool followUp)
{
    const QDateTime now = Clock::now();
    auto *copy = CalendarTask::create(*m_context);
    copy->setId(QUuid::createUuid());
    copy->setTitle(source.title());
    copy->setNotes(source.notes());
    copy->setDate(day.startOfDay());
    copy->setIsCompleted(false);
    copy->setCreatedAt(now);
    copy->setCategory(source.category());
    // The source's own date, not the day it was shown on. Having this date stored is what makes
    // publishTasks mark the row as carried.
    copy->setCarriedFromDate(source.date());
    if (followUp)
        copy->setIsFollowUp(true);
    for (const CalendarSubtask *s : source.sortedSubtasks()) {
        // Finished subtasks stay behind: of three subtasks with one done, the copy gets two, both
        // open.
        if (s->isCompleted())
            continue;
        auto *sub = CalendarSubtask::create(*m_context);
        sub->setId(QUuid::createUuid());
        sub->setTitle(s->title());
        sub->setNotes(s->notes());
        sub->setIsCompleted(false);
        sub->setCreatedAt(now);
        sub->setTask(copy);
    }
    save();
}

void CalendarViewModel::carryForward(const QString &taskId)
{
    CalendarTask *t = task(taskId);
    if (!t)
        return;
    // With 10 March selected the copy lands on 11 March, while the source stays on its day. The
    // copy is not on the selected day, so the task list needs no reload here.
    copyTask(*t, m_selectedDay.addDays(1), false);
    setToast(t->title().value_or(QStringLiteral("Untitled Task")) + QStringLiteral(" moved to tomorrow"));
}

void CalendarViewModel::scheduleFollowUp(const QString &taskId, const QDateTime &date)
{
    CalendarTask *t = task(taskId);
    if (!t || !date.isValid())
        return;
    // Just the local day of the picked moment counts; its time of day is dropped.
    copyTask(*t, date.toLocalTime().date(), true);
    // The picked day may be the selected one, and the copy then has to appear in the list.
    reloadTasks();
}

void CalendarViewModel::toggleTask(const QString &taskId)
{
    if (CalendarTask *t = task(taskId)) {
        // The flag belongs to the record and not to a day, so a repeating task carries the same
        // state on all the days it occurs. The shown row follows through storeChanged.
        t->setIsCompleted(!t->isCompleted());
        save();
    }
}

void CalendarViewModel::deleteTask(const QString &taskId)
{
    if (CalendarTask *t = task(taskId)) {
        m_context->deleteObject(t);
        save();
        // m_dayTasks holds plain pointers, so it is fetched again to leave out the deleted task.
        reloadTasks();
    }
}

void CalendarViewModel::addSubtask(const QString &taskId, const QString &title)
{
    CalendarTask *t = task(taskId);
    if (!t)
        return;
    auto *sub = CalendarSubtask::create(*m_context);
    sub->setId(QUuid::createUuid());
    sub->setTitle(title);
    sub->setIsCompleted(false);
    sub->setCreatedAt(Clock::now());
    sub->setTask(t);
    save();
}

void CalendarViewModel::toggleSubtask(const QString &subtaskId)
{
    CalendarSubtask *s = subtask(subtaskId);
    if (!s)
        return;
    // Changed before the test below, which then sees the new state of this subtask along with the
    // others.
    s->setIsCompleted(!s->isCompleted());
    save();
    // Finishing the last open subtask finishes the task; reopening one leaves
    // the task as it is.
    if (CalendarTask *t = s->task()) {
        const QList<CalendarSubtask *> all = t->subtasks();
        // With two of three subtasks done, ticking the third completes the task. all_of is true
        // for an empty list, so emptiness is tested apart, and a task that is already complete is
        // not written again.
        if (!all.isEmpty() && std::all_of(all.cbegin(), all.cend(), [](auto *x) { return x->isCompleted(); })
            && !t->isCompleted()) {
            t->setIsCompleted(true);
            save();
        }
    }
}

void CalendarViewModel::deleteSubtask(const QString &subtaskId)
{
    if (CalendarSubtask *s = subtask(subtaskId)) {
        m_context->deleteObject(s);
        save();
    }
}

void CalendarViewModel::renameTask(const QString &taskId, const QString &text)
{
    CalendarTask *t = task(taskId);
    if (!t || isBlank(text))
        return;
    // Stored as typed: the blank test decides whether to accept the text and trims nothing from
    // it.
    t->setTitle(text);
    save();
}

void CalendarViewModel::renameSubtask(const QString &subtaskId, const QString &text)
{
    CalendarSubtask *s = subtask(subtaskId);
    if (!s || isBlank(text))
        return;
    s->setTitle(text);
    save();
}

void CalendarViewModel::updateTaskNotes(const QString &taskId, const QString &text)
{
    if (CalendarTask *t = task(taskId)) {
        // Empty text is stored as no notes at all. Text made of spaces is kept, and the row then
        // counts as having notes.
        t->setNotes(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
        save();
    }
}

void CalendarViewModel::updateSubtaskNotes(const QString &subtaskId, const QString &text)
{
    if (CalendarSubtask *s = subtask(subtaskId)) {
        s->setNotes(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
        save();
    }
}

QDateTime CalendarViewModel::followUpMinimum() const
{
    // Tomorrow by the clock, whichever day is selected.
    return Clock::now().toLocalTime().date().addDays(1).startOfDay();
}

QDateTime CalendarViewModel::followUpProposal() const
{
    // At 15:00 on 10 March this proposes 15:00 on 11 March, which lies after the minimum at the
    // start of that day.
    return Clock::now().addDays(1);
}

// ---- toast ------------------------------------------------------------------------

void CalendarViewModel::setToast(const QString &message)
{
    // The same text again changes nothing; a new text shows at once and
    // gets its full time on screen.
    if (message == m_toastMessage && (m_showToast || m_toastClear.isActive()))
        return;
    m_toastMessage = message;
    m_showToast = true;
    // An earlier toast may still be leaving. Its pending clear would wipe the new message, so it
    // is stopped first.
    m_toastClear.stop();
    // Starting a running timer begins its interval again, which gives a message that replaces
    // another its full time.
    m_toastHide.start();
    emit toastChanged();
}

// ---- steps ------------------------------------------------------------------------

bool CalendarViewModel::stepChecked(const QString &stepId, const QString &isoDay) const
{
    // A mark belongs to a step and a day together, so a step checked on one day is still open on
    // the next.
    return Settings().stepChecked(stepUuid(stepId), QDate::fromString(isoDay, Qt::ISODate));
}

void CalendarViewModel::setStepChecked(const QString &stepId, const QString &isoDay, bool checked)
{
    Settings().setStepChecked(stepUuid(stepId), QDate::fromString(isoDay, Qt::ISODate), checked);
    // Marks and notes are kept in the settings and not in the records, so the step rows stay as
    // they are and this signal tells the page to read the marks again.
    emit stepMarksChanged();
}

QString CalendarViewModel::stepNote(const QString &stepId, const QString &isoDay) const
{
    return Settings().stepInput(stepUuid(stepId), QDate::fromString(isoDay, Qt::ISODate)).value_or(QString());
}

void CalendarViewModel::saveStepNote(const QString &stepId, const QString &isoDay, const QString &text)
{
    // Empty text writes nothing, so a note stored earlier for that day stays.
    if (text.isEmpty())
        return;
    Settings().setStepInput(stepUuid(stepId), QDate::fromString(isoDay, Qt::ISODate), text);
    emit stepMarksChanged();
}

// ---- store ------------------------------------------------------------------------

void CalendarViewModel::storeChanged()
{
    // Every row follows the records it shows; the lists keep their rows
    // (and the page its row state) wherever the records stay.
    m_scheduleToday.reset();
    // With the schedule marked stale above, this asks for it again. After a change to just tasks
    // or bills the shared schedule is the same object, and the kept milestone rows are reused.
    reloadMilestones();
    reloadBills();
    reloadTasks();
    reloadCategories();
    // Uses the schedule that reloadMilestones has just renewed, unless the day has turned in
    // between.
    reloadMarks();
}
