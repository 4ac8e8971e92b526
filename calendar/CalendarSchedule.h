#pragma once

#include "model/Enumerations.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class Bill;
class CalendarTask;
class Goal;
class Milestone;
class ObjectContext;

// The calendar's date rules, on the user's local calendar. Every "day" here
// is a local calendar date, so a day keeps its identity across a change to
// or from summer time.
namespace CalendarSchedule {

// When a goal's milestone falls due: the goal's schedule start (its creation
// day, or today when it has none), its deadline day, the milestone's own due
// day and its check-in frequency.
struct MilestoneRule
{
    std::optional<MilestoneFrequency> frequency;
    QDate start;
    std::optional<QDate> deadline;
    QDate oneTimeDay; // the due day, or the start day without one

    [[nodiscard]] static MilestoneRule of(const Milestone &milestone, const Goal &goal, const QDateTime &now);
    [[nodiscard]] bool isDueOn(QDate day) const;
    bool operator==(const MilestoneRule &) const = default;
};

// The local day of stored instants, for callers that convert many at once.
// Qt has the C library read the time-zone file again before every single
// conversion (a file-system lookup each time); this reads it once, when
// made, and converts each instant by the same C library rules.
class LocalDays
{
public:
    LocalDays();
    [[nodiscard]] QDate of(qint64 msecsSinceEpoch) const;
};

[[nodiscard]] bool isMilestoneDue(const Milestone &milestone, const QDateTime &date, const Goal &goal,
                                  const QDateTime &now);
// Calendar months from a's month to b's month; negative when b is earlier.
[[nodiscard]] int monthsBetween(QDate a, QDate b);
// 0.25 per due milestone, at most 1.
[[nodiscard]] double intensityFor(int dueMilestones);

// Whether a repeating task recurs on the day by its frequency alone (its own
// first day and its end are the callers' business).
[[nodiscard]] bool occursOn(const CalendarTask &task, QDate day);
// Whether a repeating task has an occurrence on the day: dated before it,
// not ended before it, and recurring on it.
[[nodiscard]] bool repeatsOn(const CalendarTask &task, QDate day);

// The days of the month that holds `inMonth`, first to last.
[[nodiscard]] QList<QDate> daysInMonth(QDate inMonth);
// Empty cells before the 1st in a week row that starts on Sunday.
[[nodiscard]] int firstWeekdayOffset(QDate inMonth);
// "March 2026": the full month name and the four-digit year.
[[nodiscard]] QString monthTitle(QDate inMonth);
// "Tuesday, Mar 10"
[[nodiscard]] QString dayTitle(QDate day);
// "Nothing scheduled", "1 task today", "3 tasks today" from due milestones.
[[nodiscard]] QString countLine(int dueMilestones);

// The marks of one day cell.
struct DayMarks
{
    QDate day;
    double intensity = 0.0;
    bool hasTasks = false;
    bool hasBill = false;
    bool operator==(const DayMarks &) const = default;
};

struct DueMilestone
{
    Goal *goal = nullptr;
    Milestone *milestone = nullptr;
};

// The rules of every scheduled milestone of the shown goals, goals by
// creation time (archived goals included), each goal's milestones by their
// order. Working the rules out reads every goal and milestone, so a page
// keeps one until the records or the hidden goals change and asks it for
// any day.
class MilestoneSchedule
{
public:
    MilestoneSchedule() = default;
    [[nodiscard]] static MilestoneSchedule of(const ObjectContext &context, const QSet<quint64> &hiddenGoals,
                                              const QDateTime &now);
    // The same, kept with the context: worked out again only when a goal or
    // milestone changed, the hidden goals, the day or the time zone are
    // others, so the calendar opened again, or after a change to a task or
    // a bill, does not read every goal again.
    [[nodiscard]] static std::shared_ptr<const MilestoneSchedule>
    shared(const ObjectContext &context, const QSet<quint64> &hiddenGoals, const QDateTime &now);

    [[nodiscard]] QList<DueMilestone> dueOn(QDate day) const;
    // How many milestones fall due on each of the days.
    [[nodiscard]] std::vector<int> dueCounts(const QList<QDate> &days) const;

private:
    struct Entry
    {
        DueMilestone due;
        MilestoneRule rule;
    };
    std::vector<Entry> m_entries;
};

// The marks of every day of a month, worked out in one pass over the goals,
// tasks and bills, leaving out the goals whose object ids are hidden.
[[nodiscard]] std::vector<DayMarks> monthMarks(const ObjectContext &context, QDate inMonth,
                                               const QSet<quint64> &hiddenGoals, const QDateTime &now);
[[nodiscard]] std::vector<DayMarks> monthMarks(const ObjectContext &context, const MilestoneSchedule &milestones,
                                               QDate inMonth);

// The same, kept with the context for the months last shown: worked out
// again when a task or a bill changed or the schedule is another one.
[[nodiscard]] std::shared_ptr<const std::vector<DayMarks>>
keptMonthMarks(const ObjectContext &context, const std::shared_ptr<const MilestoneSchedule> &milestones,
               QDate inMonth);

// The milestones due on a day, in the schedule's order.
[[nodiscard]] QList<DueMilestone> milestonesDueOn(const ObjectContext &context, QDate day,
                                                  const QSet<quint64> &hiddenGoals, const QDateTime &now);

// The day's one-off tasks by creation time, then the repeating tasks that
// occur on it.
[[nodiscard]] QList<CalendarTask *> tasksOn(const ObjectContext &context, QDate day);
// The bills due on the day, by name; a bill due past the month's end falls
// on its last day.
[[nodiscard]] QList<Bill *> billsDueOn(const ObjectContext &context, QDate day);

// The end of repetition a new task stores: the picked moment, moved to the
// task's own day when it was picked before it, so a task never ends before
// it begins.
[[nodiscard]] QDateTime repeatUntilFor(const QDateTime &picked, QDate taskDay);

// Category colours and labels as the chips show them.
[[nodiscard]] QString categoryColor(const std::optional<QString> &colorHex);
[[nodiscard]] QString categoryLabel(const std::optional<QString> &name);

} // namespace CalendarSchedule
