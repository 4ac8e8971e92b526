/*
 * Answers day questions about logs, sums up goals for the dashboard, writes check-ins and journal
 * entries, and sorts wins into years. The functions work on the context or records they are given
 * and keep no state but constant tables. Both writers store the local start of the day as a log's
 * date and the clock's reading as its creation time. The readers turn a moment into a range
 * through dayWindow and compare stored milliseconds against it, so a log is found from whatever
 * time of that day is asked about.
 */
#include "progress/DailyRecordRules.h"

#include "model/Achievement.h"
#include "model/DailyLog.h"
#include "model/Goal.h"
#include "platform/Clock.h"
#include "platform/store/ObjectContext.h"

#include <QUuid>

#include <algorithm>
#include <cmath>
#include <map>

namespace DailyRecordRules {

bool DayWindow::contains(StoredDate date) const
{
    // A record without a date belongs to no day. The end is excluded, so a log dated exactly at
    // the start of a day counts for that day and not for the one before.
    return date.hasValue() && date.msecs >= startMsecs && date.msecs < endMsecs;
}

DayWindow dayWindow(const QDateTime &moment)
{
    // The conversion to local time comes before the date is taken: 23:30 UTC is 00:30 of the next
    // day in a zone one hour ahead, and that next day is the one returned.
    const QDate day = moment.toLocalTime().date();
    // startOfDay gives the first moment that exists on the date, which is later than 00:00 where a
    // clock change skips midnight.
    DayWindow window{day.startOfDay(), day.addDays(1).startOfDay()};
    window.startMsecs = window.start.toMSecsSinceEpoch();
    window.endMsecs = window.end.toMSecsSinceEpoch();
    return window;
}

QString greeting(int hour)
{
    if (hour < 12)
        return QStringLiteral("Good Morning");
    if (hour < 17)
        return QStringLiteral("Good Afternoon");
    return QStringLiteral("Good Evening");
}

QString streakText(int streak)
{
    return streak >= 1 ? QStringLiteral("%1d").arg(streak) : QStringLiteral("\u2014");
}

const std::array<Quote, 8> &quotes()
{
    // The size is part of the type, here and in the header, so a new quote means changing the 8 in
    // both. The dashboard draws its index from size().
    static const std::array<Quote, 8> table{{
        {QStringLiteral("The secret of getting ahead is getting started."), QStringLiteral("Marta Kessler")},
        {QStringLiteral("You don't have to be great to start, but you have to start to be great."),
         QStringLiteral("Jonah Whitfield")},
        {QStringLiteral("Success is the sum of small efforts, repeated day in and day out."),
         QStringLiteral("Elena Brandt")},
        {QStringLiteral("The only way to do great work is to love what you do."), QStringLiteral("Samuel Okafor")},
        {QStringLiteral("Progress, not perfection, is the goal."), QStringLiteral("Anonymous")},
        {QStringLiteral("Every day is a chance to be better than yesterday."), QStringLiteral("Anonymous")},
        {QStringLiteral("Small daily improvements lead to staggering long-term results."),
         QStringLiteral("Priya Raman")},
        {QStringLiteral("Discipline is choosing between what you want now and what you want most."),
         QStringLiteral("Tomas Lindqvist")},
    }};
    return table;
}

DashboardStats dashboardStats(const ObjectContext &context)
{
    const QList<Goal *> goals = context.fetch<Goal>([](const Goal *g) { return !g->isArchived(); });
    DashboardStats stats;
    stats.totalGoals = int(goals.size());
    double sum = 0.0;
    for (const Goal *g : goals) {
        // The goal's own rule; the money saved comes from the context's sums
        // per goal, which last until an expense changes, so showing the page
        // again does not walk every expense.
        double progress = g->overallProgress();
        // A stored figure that is not a number would poison the mean shown
        // in the ring; it counts as no progress.
        if (!std::isfinite(progress))
            progress = 0.0;
        // A goal is either completed or active, so the two counts add up to totalGoals.
        if (progress >= 1.0)
            ++stats.completedGoals;
        else
            ++stats.activeGoals;
        sum += progress;
        // The longest streak wins, streaks are not added: 3, 7 and 2 give 7. With no goals it
        // stays 0.
        stats.currentStreak = std::max(stats.currentStreak, int(g->streak()));
    }
    // The mean over the goals, each weighing the same: 1.0, 0.5 and 0.0 give 0.5. The test keeps
    // an empty list from dividing by zero.
    stats.overallProgress = stats.totalGoals > 0 ? sum / stats.totalGoals : 0.0;
    return stats;
}

qint16 checkInProductivity(qint16 mood, qint16 energy)
{
    // Whole-number division drops the half: mood 4 and energy 3 give 3.
    return qint16((int(mood) + int(energy)) / 2);
}

QString energyLabel(int level)
{
    switch (level) {
    case 1: return QStringLiteral("Drained");
    case 2: return QStringLiteral("Low");
    case 4: return QStringLiteral("High");
    case 5: return QStringLiteral("Peak");
    default: return QStringLiteral("Normal");
    }
}

const QStringList &moodEmojis()
{
    static const QStringList list{QStringLiteral("\U0001F614"), QStringLiteral("\U0001F615"),
                                  QStringLiteral("\U0001F60A"), QStringLiteral("\U0001F604"),
                                  QStringLiteral("\U0001F929")};
    return list;
}

const QStringList &energyEmojis()
{
    static const QStringList list{QStringLiteral("\U0001F50B"), QStringLiteral("\u26A1"), QStringLiteral("\u2728"),
                                  QStringLiteral("\U0001F525"), QStringLiteral("\U0001F680")};
    return list;
}

const QStringList &focusEmojis()
{
    static const QStringList list{QStringLiteral("\U0001F634"), QStringLiteral("\U0001F300"),
                                  QStringLiteral("\U0001F3AF"), QStringLiteral("\U0001F50D"),
                                  QStringLiteral("\U0001F9E0")};
    return list;
}

std::optional<QString> storedNotes(const QString &typed)
{
    if (typed.isEmpty())
        return std::nullopt;
    return typed;
}

QList<DailyLog *> writeCheckIn(ObjectContext &context, const QList<quint64> &goalObjectIds, qint16 mood,
                               qint16 energy, const QString &notes)
{
    // The clock is read once, so the logs of one check-in share their day and creation time even
    // if midnight passes during the loop.
    const QDateTime now = Clock::now();
    const QDateTime today = dayWindow(now).start;
    QList<DailyLog *> written;
    for (quint64 objectId : goalObjectIds) {
        Goal *goal = context.objectWithId<Goal>(objectId);
        if (!goal)
            continue;
        auto *log = context.insert<DailyLog>();
        log->setId(QUuid::createUuid());
        log->setDate(today);
        log->setCreatedAt(now);
        log->setMoodScore(mood);
        log->setEnergyScore(energy);
        log->setProductivityScore(checkInProductivity(mood, energy));
        log->setNotes(storedNotes(notes));
        log->setGoal(goal);
        // The raise goes with each log written, without a look at earlier logs of today: an
        // identifier listed twice gets two logs and raises the streak by two.
        goal->setStreak(goal->streak() + 1);
        written.append(log);
    }
    if (!written.isEmpty())
        context.save(); // a failure stays pending; the day counts as checked in
    return written;
}

DailyLog *writeJournalEntry(ObjectContext &context, Goal &goal, const QDateTime &day, qint16 mood, qint16 energy,
                            qint16 productivity, const QString &notes)
{
    auto *log = context.insert<DailyLog>();
    log->setId(QUuid::createUuid());
    // The chosen day and the moment of writing are kept apart: an entry written on the 10th for
    // the 7th is listed under the 7th, with a creation time on the 10th.
    log->setDate(dayWindow(day).start);
    log->setCreatedAt(Clock::now());
    log->setNotes(storedNotes(notes));
    log->setMoodScore(mood);
    log->setEnergyScore(energy);
    log->setProductivityScore(productivity);
    log->setGoal(&goal);
    context.save();
    goal.updateMomentum(context);
    return log;
}

QList<DailyLog *> logsOfDay(const ObjectContext &context, const QDateTime &moment)
{
    const DayWindow window = dayWindow(moment);
    // The date cannot order logs within a day, because the writers give them all the day's start;
    // the creation time does it instead.
    return context.fetch<DailyLog>(
        [&window](const DailyLog *log) { return window.contains(log->dateStored()); },
        [](const DailyLog *a, const DailyLog *b) { return a->createdAtStored().msecs > b->createdAtStored().msecs; });
}

bool hasLogs(const ObjectContext &context, const QDateTime &moment)
{
    const DayWindow window = dayWindow(moment);
    return context.count<DailyLog>([&window](const DailyLog *log) { return window.contains(log->dateStored()); }) > 0;
}

QList<QDateTime> journalDays(const QDateTime &now)
{
    QList<QDateTime> days;
    days.reserve(30);
    for (int i = 0; i < 30; ++i) {
        // Steps are calendar days, not 24-hour spans, so a clock change does not make the list
        // skip or repeat a day. An invalid moment gives an empty list.
        const QDateTime d = now.addDays(-i);
        if (d.isValid())
            days.append(d);
    }
    return days;
}

QList<bool> daysWithLogs(const ObjectContext &context, const QList<QDateTime> &days)
{
    // Day starts in ascending order, each mapped to its row.
    std::map<qint64, std::pair<qint64, int>> byStart;
    for (int i = 0; i < days.size(); ++i) {
        const DayWindow w = dayWindow(days.at(i));
        // Two entries on the same local day share a key and the later row replaces the earlier, so
        // the days passed in should be distinct for each row to get its mark.
        byStart[w.startMsecs] = {w.endMsecs, i};
    }
    QList<bool> out(days.size(), false);
    // Without days there is nothing to mark, and the fetch of the logs is spared.
    if (byStart.empty())
        return out;
    for (const DailyLog *log : context.fetch<DailyLog>()) {
        const StoredDate d = log->dateStored();
        if (!d.hasValue())
            continue;
        // Finds the first day that starts after the log; the entry before it is the last one
        // starting at or before the log. With starts 100, 200 and 300, a log at 250 finds 300 and
        // steps back to 200. If the first entry is found, the log is older than the listed days.
        auto it = byStart.upper_bound(d.msecs);
        if (it == byStart.begin())
            continue;
        --it;
        // The days need not adjoin, so a log may lie past the end of the day found, in a gap or
        // after the last one. It then marks nothing.
        if (d.msecs < it->second.first)
            out[it->second.second] = true;
    }
    return out;
}

QDateTime displayDate(const Achievement &achievement)
{
    if (const auto date = achievement.date())
        return *date;
    if (const auto created = achievement.createdAt())
        return *created;
    return Clock::now();
}

// The fallbacks must stay in the same order as in displayDate, or a win could be grouped under
// another year than that of the date shown.
qint64 displayMsecs(const Achievement &achievement)
{
    if (achievement.dateStored().hasValue())
        return achievement.dateStored().msecs;
    if (achievement.createdAtStored().hasValue())
        return achievement.createdAtStored().msecs;
    return Clock::now().toMSecsSinceEpoch();
}

QList<YearSection> groupByYear(const QList<Achievement *> &achievements)
{
    // The local year of an instant, from the UTC year and the local starts of
    // the years around it: a time zone lookup per year, not per win.
    std::map<int, qint64> yearStarts;
    auto startOf = [&yearStarts](int year) {
        auto it = yearStarts.find(year);
        if (it == yearStarts.end())
            it = yearStarts.emplace(year, QDate(year, 1, 1).startOfDay().toMSecsSinceEpoch()).first;
        return it->second;
    };
    std::map<int, QList<Achievement *>, std::greater<>> years;
    for (Achievement *a : achievements) {
        const qint64 ms = displayMsecs(*a);
        // Local time is less than a day from UTC, so the UTC year is at most one off. In Berlin
        // 2026 starts at 23:00 UTC on 31 December 2025: a win at 23:30 UTC that evening has UTC
        // year 2025, is past the start of 2026 and moves up to it.
        int year = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).date().year();
        if (ms < startOf(year))
            --year;
        else if (ms >= startOf(year + 1))
            ++year;
        years[year].append(a);
    }
    QList<YearSection> sections;
    for (auto &[year, list] : years)
        sections.append({year, list});
    return sections;
}

} // namespace DailyRecordRules
