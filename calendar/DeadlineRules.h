#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

class Goal;
class ObjectContext;

// The deadlines page's time windows and texts, in plain C++.
namespace DeadlineRules {

enum class Bucket { None, Overdue, Today, Week, Upcoming };

// The instants one refresh measures from: now, the first instant of today
// and of tomorrow, now + 7 days and now + 30 days (same clock time).
struct Window
{
    QDateTime now;
    QDateTime startOfToday;
    QDateTime tomorrow;
    QDateTime week;
    QDateTime horizon;
    // The same instants as milliseconds since the epoch. A page sorts every
    // goal with a deadline on each refresh, and comparing two local
    // QDateTimes asks the C library for the zone's offset again each time
    // (it re-reads the zone file's status on every call).
    qint64 nowMsecs = 0;
    qint64 tomorrowMsecs = 0;
    qint64 weekMsecs = 0;
    qint64 horizonMsecs = 0;

    [[nodiscard]] static Window at(const QDateTime &now);
    // A goal's deadline: overdue while unfinished, then [now, tomorrow),
    // [tomorrow, week), [week, horizon).
    [[nodiscard]] Bucket goalBucket(const QDateTime &deadline, double progress) const;
    [[nodiscard]] Bucket goalBucket(qint64 deadlineMsecs, double progress) const;
    // Money that falls due: a due day is a whole day, so an item dated at
    // the start of today is due today; the upcoming window includes the
    // horizon itself.
    [[nodiscard]] Bucket financeBucket(const QDateTime &due) const;
};

// One money item of the page: a card's bill or a subscription's renewal.
struct FinanceDeadline
{
    QUuid id;
    QString label;
    double amount = 0;
    QDateTime dueDate;
    QString icon;
    QString color;
};

// Card bills (cards by store order, each due on its next payment day from
// the start of today, with what was billed in that month), then renewals of
// active subscriptions due between now and the horizon.
[[nodiscard]] QList<FinanceDeadline> financeDeadlines(const ObjectContext &context, const Window &window);

// "3d 4h left", "0h left", "2d overdue": elapsed time from now to the
// deadline, in whole days and hours.
[[nodiscard]] QString timeLeftText(qint64 deadlineMsecs, qint64 nowMsecs);
// The first instant after now at which timeLeftText gives another text: the
// page's clock sleeps until then instead of asking every second.
[[nodiscard]] qint64 nextTimeLeftChange(qint64 deadlineMsecs, qint64 nowMsecs);

} // namespace DeadlineRules
