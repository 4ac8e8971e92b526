/*
 * Works out, in local days, when milestones, tasks and bills fall on the calendar. Each milestone
 * with a known frequency becomes a MilestoneRule inside a MilestoneSchedule, and the rule alone
 * answers whether a day is due. monthMarks joins the schedule's counts with tasks and bills into
 * one DayMarks for each day of a month, while tasksOn, billsDueOn and dueOn list what a single day
 * holds. shared and keptMonthMarks keep results in the ObjectContext and rebuild when the
 * generations or inputs they were made from differ. A rebuilt schedule is a new object, and
 * keptMonthMarks drops its months when it sees another pointer.
 */
#include "calendar/CalendarSchedule.h"

#include "model/Bill.h"
#include "model/CalendarTask.h"
#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/StoreQueries.h"
#include "platform/Formatting.h"
#include "platform/store/ObjectContext.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <ctime>

namespace CalendarSchedule {

namespace {

QDate localDay(const QDateTime &instant)
{
    return instant.toLocalTime().date();
}

std::optional<QDate> localDay(StoredDate stored)
{
    if (!stored.hasValue())
        return std::nullopt;
    return localDay(QDateTime::fromMSecsSinceEpoch(stored.msecs));
}

// Gives the same day as the overload above, but through LocalDays, for loops that convert many
// stored dates.
std::optional<QDate> localDay(const LocalDays &days, StoredDate stored)
{
    if (!stored.hasValue())
        return std::nullopt;
    return days.of(stored.msecs);
}

// Qt numbers Monday 1 to Sunday 7; the calendar's rules count Sunday as the
// first day of the week.
int sundayFirstWeekday(QDate day)
{
    // Sunday: 7 % 7 + 1 = 1. Monday: 1 % 7 + 1 = 2. Saturday: 6 % 7 + 1 = 7.
    return day.dayOfWeek() % 7 + 1;
}

bool byCreatedAt(const CalendarTask *a, const CalendarTask *b)
{
    return a->createdAtStored().msecs < b->createdAtStored().msecs;
}

// This order carries through to the schedule's entries, and so to the lists dueOn returns.
QList<Goal *> goalsByCreation(const ObjectContext &context, const QSet<quint64> &hidden)
{
    QList<Goal *> goals = context.fetch<Goal>(
        [&hidden](const Goal *g) { return !hidden.contains(g->objectId()); },
        [](const Goal *a, const Goal *b) { return a->createdAtStored().msecs < b->createdAtStored().msecs; });
    return goals;
}

// repeatsOn with the day's first instant worked out by the caller: a local
// day's start costs a time-zone lookup, and callers ask for many tasks.
bool repeatsOnDayStarting(const CalendarTask &task, QDate day, qint64 dayStart)
{
    if (!task.repeatFrequency() || !task.dateStored().hasValue() || !day.isValid())
        return false;
    // The day that holds the task's own date is refused too, as the date is then at or after
    // dayStart. Callers find that day through tasksDated, so a task is not listed twice on it.
    if (task.dateStored().msecs >= dayStart)
        return false;
    // The until day itself still counts: an until at any moment of that day, even its first, is
    // not before dayStart.
    if (task.repeatUntilStored().hasValue() && task.repeatUntilStored().msecs < dayStart)
        return false;
    return occursOn(task, day);
}

} // namespace

LocalDays::LocalDays()
{
    // localtime_r need not read the time-zone setting by itself, so it is loaded here, before the
    // first call of of().
    tzset();
}

// Takes the date from the C library and falls back to Qt when that cannot give one. For -1 ms the
// division gives 0 and the negative remainder takes off 1, so the second is -1, still in 1969 in
// UTC.
QDate LocalDays::of(qint64 msecsSinceEpoch) const
{
    // Whole seconds towards the past: an instant a moment before midnight
    // belongs to the day before, also before 1970.
    const qint64 secs = msecsSinceEpoch / 1000 - (msecsSinceEpoch % 1000 < 0 ? 1 : 0);
    const auto t = time_t(secs);
    tm local{};
    // The comparison catches a time_t too narrow for the seconds, which would otherwise give a
    // wrong date without any error.
    if (qint64(t) != secs || !localtime_r(&t, &local))
        return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch).toLocalTime().date();
    // tm counts years from 1900 and months from 0.
    return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

MilestoneRule MilestoneRule::of(const Milestone &milestone, const Goal &goal, const QDateTime &now)
{
    MilestoneRule rule;
    // A raw value that matches no frequency leaves the rule without one, and isDueOn then refuses
    // every day.
    if (milestone.frequency())
        rule.frequency = fromRawValue<MilestoneFrequency>(*milestone.frequency());
    // A goal without a creation date starts on the day of now, so its rule can change from one day
    // to the next.
    rule.start = localDay(goal.createdAtStored()).value_or(localDay(now));
    rule.deadline = localDay(goal.deadlineStored());
    // A one-time milestone without a due date falls on the goal's start day.
    rule.oneTimeDay = localDay(milestone.dueDateStored()).value_or(rule.start);
    return rule;
}

// Start and deadline are both inclusive, and they bound every frequency: a one-time day before the
// start or after the deadline is never due.
bool MilestoneRule::isDueOn(QDate day) const
{
    if (!frequency || !day.isValid() || day < start)
        return false;
    if (deadline && day > *deadline)
        return false;
    switch (*frequency) {
    case MilestoneFrequency::oneTime: return day == oneTimeDay;
    case MilestoneFrequency::daily: return true;
    case MilestoneFrequency::weekly: return day.dayOfWeek() == start.dayOfWeek();
    // The day number must match exactly: a start on the 31st is due only in months that have a
    // 31st.
    case MilestoneFrequency::monthly: return day.day() == start.day();
    case MilestoneFrequency::quarterly:
    case MilestoneFrequency::biYearly: {
        // With a start on 15 January, 15 April is 3 months on and due quarterly (3 % 3 = 0), but
        // not twice a year (3 % 6 = 3); 15 July, 6 months on, is due under both.
        const int step = *frequency == MilestoneFrequency::quarterly ? 3 : 6;
        const int n = monthsBetween(start, day);
        return n >= 0 && n % step == 0 && day.day() == start.day();
    }
    case MilestoneFrequency::annually: return day.month() == start.month() && day.day() == start.day();
    }
    return false;
}

bool isMilestoneDue(const Milestone &milestone, const QDateTime &date, const Goal &goal, const QDateTime &now)
{
    return MilestoneRule::of(milestone, goal, now).isDueOn(localDay(date));
}

// Compares calendar months and ignores the day: 31 January to 1 February is 1. November 2024 to
// February 2025 is 12 + (2 - 11) = 3. The result is negative when b lies in an earlier month, and
// an invalid date counts as year 0, month 0.
int monthsBetween(QDate a, QDate b)
{
    const int ya = a.isValid() ? a.year() : 0, ma = a.isValid() ? a.month() : 0;
    const int yb = b.isValid() ? b.year() : 0, mb = b.isValid() ? b.month() : 0;
    return (yb - ya) * 12 + (mb - ma);
}

// Each milestone adds a quarter, up to full strength at four: 3 give 0.75, 6 give 1.0, and a
// negative count gives 0.
double intensityFor(int dueMilestones)
{
    return std::min(1.0, std::max(0, dueMilestones) * 0.25);
}

// Tests the pattern only. The task's first day and its until date are not looked at here;
// repeatsOnDayStarting checks them before it calls this.
bool occursOn(const CalendarTask &task, QDate day)
{
    if (!task.repeatFrequency() || !day.isValid())
        return false;
    const auto frequency = fromRawValue<TaskRepeatFrequency>(*task.repeatFrequency());
    if (!frequency)
        return false;
    switch (*frequency) {
    case TaskRepeatFrequency::daily: return true;
    // Qt numbers Monday to Friday 1 to 5.
    case TaskRepeatFrequency::weekdays: return day.dayOfWeek() <= 5;
    case TaskRepeatFrequency::weekly: {
        const auto first = localDay(task.dateStored());
        return first && first->dayOfWeek() == day.dayOfWeek();
    }
    }
    return false;
}

bool repeatsOn(const CalendarTask &task, QDate day)
{
    // The same checks run again in repeatsOnDayStarting; made here first, they spare the
    // start-of-day lookup for a task that cannot repeat.
    if (!task.repeatFrequency() || !task.dateStored().hasValue() || !day.isValid())
        return false;
    return repeatsOnDayStarting(task, day, day.startOfDay().toMSecsSinceEpoch());
}

QList<QDate> daysInMonth(QDate inMonth)
{
    QList<QDate> days;
    if (!inMonth.isValid())
        return days;
    const QDate first(inMonth.year(), inMonth.month(), 1);
    for (int d = 0; d < first.daysInMonth(); ++d)
        days.append(first.addDays(d));
    return days;
}

// The number of empty cells before the 1st in a week that begins on Sunday: a month starting on a
// Wednesday gives 4 - 1 = 3, one starting on a Sunday gives 0.
int firstWeekdayOffset(QDate inMonth)
{
    if (!inMonth.isValid())
        return 0;
    return sundayFirstWeekday(QDate(inMonth.year(), inMonth.month(), 1)) - 1;
}

QString monthTitle(QDate inMonth)
{
    return Formatting::date(inMonth, QStringLiteral("MMMM yyyy"));
}

QString dayTitle(QDate day)
{
    return Formatting::date(day, QStringLiteral("EEEE, MMM d"));
}

QString countLine(int dueMilestones)
{
    if (dueMilestones <= 0)
        return QStringLiteral("Nothing scheduled");
    return QStringLiteral("%1 task%2 today").arg(dueMilestones).arg(dueMilestones == 1 ? "" : "s");
}

MilestoneSchedule MilestoneSchedule::of(const ObjectContext &context, const QSet<quint64> &hiddenGoals,
                                         const QDateTime &now)
{
    // A goal's days are worked out once for all its milestones: every local
    // day costs a time-zone lookup.
    MilestoneSchedule schedule;
    const QDate today = localDay(now);
    const LocalDays days;
    for (Goal *goal : goalsByCreation(context, hiddenGoals)) {
        MilestoneRule goalRule;
        goalRule.start = localDay(days, goal->createdAtStored()).value_or(today);
        goalRule.deadline = localDay(days, goal->deadlineStored());
        for (Milestone *milestone : goal->sortedMilestones()) {
            if (!milestone->frequency())
                continue;
            MilestoneRule rule = goalRule;
            rule.frequency = fromRawValue<MilestoneFrequency>(*milestone->frequency());
            rule.oneTimeDay = localDay(days, milestone->dueDateStored()).value_or(rule.start);
            // Milestones with an unknown frequency are left out here, so every entry's rule has
            // one.
            if (rule.frequency)
                schedule.m_entries.push_back({{goal, milestone}, rule});
        }
    }
    return schedule;
}

namespace {
// The schedule together with all it was built from. One set is held per context, so callers that
// alternate between two sets of hidden goals rebuild it each time.
struct SharedSchedule
{
    quint64 goals = ~quint64(0);
    quint64 milestones = ~quint64(0);
    QSet<quint64> hiddenGoals;
    QDate today;
    QByteArray zone;
    std::shared_ptr<const MilestoneSchedule> schedule;
};
} // namespace

std::shared_ptr<const MilestoneSchedule> MilestoneSchedule::shared(const ObjectContext &context,
                                                                   const QSet<quint64> &hiddenGoals,
                                                                   const QDateTime &now)
{
    auto *kept = &context.cache<SharedSchedule>(QByteArrayLiteral("CalendarSchedule.milestones"));
    const quint64 goals = context.generation<Goal>();
    const quint64 milestones = context.generation<Milestone>();
    // A goal without a creation date starts today, and every day is local.
    const QDate today = localDay(now);
    const QByteArray zone = now.timeSpec() == Qt::TimeZone ? now.timeZone().id() : QByteArrayLiteral("local");
    if (!kept->schedule || kept->goals != goals || kept->milestones != milestones
        || kept->hiddenGoals != hiddenGoals || kept->today != today || kept->zone != zone) {
        // The old schedule is replaced, not altered: a caller still holding it keeps a valid one.
        kept->schedule = std::make_shared<const MilestoneSchedule>(of(context, hiddenGoals, now));
        kept->goals = goals;
        kept->milestones = milestones;
        kept->hiddenGoals = hiddenGoals;
        kept->today = today;
        kept->zone = zone;
    }
    return kept->schedule;
}

QList<DueMilestone> MilestoneSchedule::dueOn(QDate day) const
{
    QList<DueMilestone> due;
    for (const Entry &entry : m_entries)
        if (entry.rule.isDueOn(day))
            due.append(entry.due);
    return due;
}

std::vector<int> MilestoneSchedule::dueCounts(const QList<QDate> &days) const
{
    // A goal's milestones come one after another and mostly share their
    // rule (the goal's days and one frequency): a run of equal rules is
    // tried on the days once and counts for each of its milestones.
    std::vector<int> counts(size_t(days.size()), 0);
    // For rules A A A B A the runs are 3, 1 and 1 long, and a day due only under A counts 3 + 1 =
    // 4. Equal rules that are not neighbours cost a second try but give the same sum.
    for (auto run = m_entries.begin(); run != m_entries.end();) {
        auto next = run + 1;
        while (next != m_entries.end() && next->rule == run->rule)
            ++next;
        const int milestones = int(next - run);
        for (qsizetype i = 0; i < days.size(); ++i)
            if (run->rule.isDueOn(days[i]))
                counts[size_t(i)] += milestones;
        run = next;
    }
    return counts;
}

std::vector<DayMarks> monthMarks(const ObjectContext &context, QDate inMonth, const QSet<quint64> &hiddenGoals,
                                 const QDateTime &now)
{
    return monthMarks(context, MilestoneSchedule::of(context, hiddenGoals, now), inMonth);
}

// marks, starts and dueCount share the index of days, which is the day of the month less 1.
std::vector<DayMarks> monthMarks(const ObjectContext &context, const MilestoneSchedule &milestones, QDate inMonth)
{
    const QList<QDate> days = daysInMonth(inMonth);
    std::vector<DayMarks> marks;
    marks.reserve(size_t(days.size()));
    if (days.isEmpty())
        return marks;
    std::vector<qint64> starts; // the first instant of every day and of the day after the month
    starts.reserve(size_t(days.size()) + 1);
    for (QDate d : days) {
        marks.push_back({d});
        starts.push_back(d.startOfDay().toMSecsSinceEpoch());
    }
    // The next day's real start closes the last day, so days of 23 or 25 hours are bounded
    // correctly.
    starts.push_back(days.last().addDays(1).startOfDay().toMSecsSinceEpoch());

    const std::vector<int> dueCount = milestones.dueCounts(days);

    // Tasks: a one-off task marks the day that holds its date; a repeating
    // task also marks the later days it recurs on. Both are read through the
    // store's date index and its list of repeating tasks, so a month costs
    // what it holds rather than the calendar's whole history.
    for (const CalendarTask *task : StoreQueries::tasksDated(context, QDateTime::fromMSecsSinceEpoch(starts.front()),
                                                             QDateTime::fromMSecsSinceEpoch(starts.back()))) {
        // The first start after the task's date belongs to the following day, so one step back is
        // the task's day: noon on the 2nd finds the start of the 3rd at index 2, and 2 - 1 = 1 is
        // the 2nd. The index holds only for dates from the first start up to, but not including,
        // the last.
        const auto it = std::upper_bound(starts.begin(), starts.end(), task->dateStored().msecs);
        marks[size_t(it - starts.begin() - 1)].hasTasks = true;
    }
    // starts has one entry more than days, so the last but one is the month's last day.
    const QDateTime lastDayStart = QDateTime::fromMSecsSinceEpoch(starts[starts.size() - 2]);
    for (const CalendarTask *task :
         StoreQueries::repeatingTasks(context, lastDayStart, QDateTime::fromMSecsSinceEpoch(starts.front()))) {
        for (int i = 0; i < days.size(); ++i)
            if (!marks[size_t(i)].hasTasks && repeatsOnDayStarting(*task, days[i], starts[size_t(i)]))
                marks[size_t(i)].hasTasks = true;
    }

    for (const Bill *bill : context.fetch<Bill>()) {
        // The due day counts from 1 and marks from 0; a result below 1 marks nothing.
        const int day = Bill::dueDayInMonth(bill->dueDay(), days.first());
        if (day >= 1)
            marks[size_t(day - 1)].hasBill = true;
    }

    for (size_t i = 0; i < marks.size(); ++i)
        marks[i].intensity = intensityFor(dueCount[i]);
    return marks;
}

namespace {
struct KeptMonths
{
    quint64 tasks = ~quint64(0);
    quint64 bills = ~quint64(0);
    // Held, so that a schedule made later cannot take its place unnoticed.
    std::shared_ptr<const MilestoneSchedule> schedule;
    QHash<QDate, std::shared_ptr<const std::vector<DayMarks>>> months;
};
// Months back and forth from the one shown, as someone looking ahead or back
// goes; past that the marks are worked out again.
constexpr qsizetype keptMonthCount = 25;
} // namespace

std::shared_ptr<const std::vector<DayMarks>>
keptMonthMarks(const ObjectContext &context, const std::shared_ptr<const MilestoneSchedule> &milestones,
               QDate inMonth)
{
    auto *kept = &context.cache<KeptMonths>(QByteArrayLiteral("CalendarSchedule.monthMarks"));
    const quint64 tasks = context.generation<CalendarTask>();
    const quint64 bills = context.generation<Bill>();
    // The size is checked before the month is looked up: once 25 months are kept, the next call
    // empties them all, whichever month it asks for. Marks already handed out live on through
    // their shared pointers.
    if (kept->tasks != tasks || kept->bills != bills || kept->schedule != milestones
        || kept->months.size() >= keptMonthCount) {
        kept->months.clear();
        kept->tasks = tasks;
        kept->bills = bills;
        kept->schedule = milestones;
    }
    // Any day of a month leads to the same key.
    const QDate month(inMonth.year(), inMonth.month(), 1);
    // A month not yet kept is inserted here as a null pointer and filled below. The reference
    // holds only as long as nothing else is inserted into months meanwhile.
    auto &marks = kept->months[month];
    if (!marks)
        marks = std::make_shared<const std::vector<DayMarks>>(
            monthMarks(context, milestones ? *milestones : MilestoneSchedule(), inMonth));
    return marks;
}

QList<DueMilestone> milestonesDueOn(const ObjectContext &context, QDate day, const QSet<quint64> &hiddenGoals,
                                   const QDateTime &now)
{
    return MilestoneSchedule::of(context, hiddenGoals, now).dueOn(day);
}

QList<CalendarTask *> tasksOn(const ObjectContext &context, QDate day)
{
    if (!day.isValid())
        return {};
    const qint64 start = day.startOfDay().toMSecsSinceEpoch();
    const qint64 end = day.addDays(1).startOfDay().toMSecsSinceEpoch();
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(start);
    QList<CalendarTask *> tasks =
        StoreQueries::tasksDated(context, from, QDateTime::fromMSecsSinceEpoch(end), byCreatedAt);
    // Repeating tasks follow the dated ones; the creation order covers only the dated part.
    for (CalendarTask *task : StoreQueries::repeatingTasks(context, from, from))
        if (repeatsOnDayStarting(*task, day, start))
            tasks.append(task);
    return tasks;
}

QList<Bill *> billsDueOn(const ObjectContext &context, QDate day)
{
    return context.fetch<Bill>([day](const Bill *b) { return b->isDueOn(day); },
                               [](const Bill *a, const Bill *b) {
                                   // Bills without a name sort as an empty one, ahead of the
                                   // named.
                                   return a->name().value_or(QString()) < b->name().value_or(QString());
                               });
}

// Keeps a repeat from ending before the task's own day. An until picked as 3 May 14:30 for a task
// on 10 May becomes 10 May 14:30; with no valid pick it is the start of the task's day.
QDateTime repeatUntilFor(const QDateTime &picked, QDate taskDay)
{
    if (!picked.isValid())
        return taskDay.startOfDay();
    const QDateTime local = picked.toLocalTime();
    if (local.date() >= taskDay)
        return picked;
    return QDateTime(taskDay, local.time());
}

QString categoryColor(const std::optional<QString> &colorHex)
{
    return colorHex ? *colorHex : QStringLiteral("#8B5CF6");
}

QString categoryLabel(const std::optional<QString> &name)
{
    // Only a missing name gets the fallback; a name that is set but empty is returned as it is.
    return name ? *name : QStringLiteral("Unnamed");
}

} // namespace CalendarSchedule
