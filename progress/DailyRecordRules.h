#pragma once

#include "platform/store/EntityDescription.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class Achievement;
class DailyLog;
class Goal;
class ObjectContext;

// The rules of the daily record (dashboard figures, the check-in, the journal
// and the wins timeline) in plain C++, so tests and tools use them without
// the QML module. Days are calendar days of the local time zone.
namespace DailyRecordRules {

// [start, end) of the local calendar day holding a moment. The end is the
// next day's start, so days of 23 or 25 hours stay whole.
struct DayWindow
{
    QDateTime start;
    QDateTime end;
    // The same instants as stored: a local date and time converts to them
    // through a time zone lookup, too slow to repeat per record.
    qint64 startMsecs = 0;
    qint64 endMsecs = 0;
    [[nodiscard]] bool contains(StoredDate date) const;
};
[[nodiscard]] DayWindow dayWindow(const QDateTime &moment);

// "Good Morning" before 12, "Good Afternoon" to 16, "Good Evening" from 17.
[[nodiscard]] QString greeting(int hour);
// "7d" from 1 day on, else the em dash.
[[nodiscard]] QString streakText(int streak);

struct Quote
{
    QString text;
    QString author;
};
[[nodiscard]] const std::array<Quote, 8> &quotes();

// Figures over the goals that are not archived.
struct DashboardStats
{
    int totalGoals = 0;
    int completedGoals = 0;
    int activeGoals = 0;
    double overallProgress = 0.0;
    int currentStreak = 0;
    bool operator==(const DashboardStats &) const = default;
};
[[nodiscard]] DashboardStats dashboardStats(const ObjectContext &context);

// Check-in and journal ratings, 1 to 5.
[[nodiscard]] qint16 checkInProductivity(qint16 mood, qint16 energy);
// "Drained", "Low", "Normal", "High", "Peak"; out of range reads "Normal".
[[nodiscard]] QString energyLabel(int level);
// The emoji of levels 1 to 5 on the rating pickers.
[[nodiscard]] const QStringList &moodEmojis();
[[nodiscard]] const QStringList &energyEmojis();
[[nodiscard]] const QStringList &focusEmojis();
// Notes are kept exactly as typed; only an empty text is stored as none.
[[nodiscard]] std::optional<QString> storedNotes(const QString &typed);

// Writes one log per goal named (by store object identifier) for today,
// raises each goal's streak by one and saves, dropping a failed save. Goals
// that no longer exist are skipped. Returns the logs written.
QList<DailyLog *> writeCheckIn(ObjectContext &context, const QList<quint64> &goalObjectIds, qint16 mood,
                               qint16 energy, const QString &notes);
// Writes one journal entry for the day of `day`, saves, then updates the
// goal's momentum (which saves again). The streak is left alone.
DailyLog *writeJournalEntry(ObjectContext &context, Goal &goal, const QDateTime &day, qint16 mood, qint16 energy,
                            qint16 productivity, const QString &notes);

// The logs dated in the day of `moment`, the last written first.
[[nodiscard]] QList<DailyLog *> logsOfDay(const ObjectContext &context, const QDateTime &moment);
[[nodiscard]] bool hasLogs(const ObjectContext &context, const QDateTime &moment);
// The journal's day list: now, then each of the 29 days before it, at the
// same time of day.
[[nodiscard]] QList<QDateTime> journalDays(const QDateTime &now);
// Which of `days` hold at least one log, in one pass over the logs.
[[nodiscard]] QList<bool> daysWithLogs(const ObjectContext &context, const QList<QDateTime> &days);

// The date a win is listed under: its date, else when it was written, else now.
[[nodiscard]] QDateTime displayDate(const Achievement &achievement);
// The same instant as stored (ms since the epoch), without a time zone lookup.
[[nodiscard]] qint64 displayMsecs(const Achievement &achievement);
// Wins grouped by the local year of their display date, newest year first;
// each group keeps the order of the list it was given.
struct YearSection
{
    int year = 0;
    QList<Achievement *> achievements;
};
[[nodiscard]] QList<YearSection> groupByYear(const QList<Achievement *> &achievements);

} // namespace DailyRecordRules
