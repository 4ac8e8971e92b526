#include "calendar/DeadlineRules.h"

#include "model/CreditCard.h"
#include "model/StoreQueries.h"
#include "model/Subscription.h"

#include <QHash>

#include <cmath>

namespace DeadlineRules {

Window Window::at(const QDateTime &now)
{
    Window w;
    w.now = now;
    const QDate today = now.toLocalTime().date();
    w.startOfToday = today.startOfDay();
    w.tomorrow = today.addDays(1).startOfDay();
    w.week = now.addDays(7);
    w.horizon = now.addDays(30);
    w.nowMsecs = w.now.toMSecsSinceEpoch();
    w.tomorrowMsecs = w.tomorrow.toMSecsSinceEpoch();
    w.weekMsecs = w.week.toMSecsSinceEpoch();
    w.horizonMsecs = w.horizon.toMSecsSinceEpoch();
    return w;
}

Bucket Window::goalBucket(const QDateTime &deadline, double progress) const
{
    return goalBucket(deadline.toMSecsSinceEpoch(), progress);
}

Bucket Window::goalBucket(qint64 deadlineMsecs, double progress) const
{
    if (deadlineMsecs < nowMsecs)
        return progress < 1.0 ? Bucket::Overdue : Bucket::None;
    if (deadlineMsecs < tomorrowMsecs)
        return Bucket::Today;
    if (deadlineMsecs < weekMsecs)
        return Bucket::Week;
    if (deadlineMsecs < horizonMsecs)
        return Bucket::Upcoming;
    return Bucket::None;
}

Bucket Window::financeBucket(const QDateTime &due) const
{
    if (due < startOfToday)
        return Bucket::Overdue;
    if (due < tomorrow)
        return Bucket::Today;
    if (due < week)
        return Bucket::Week;
    if (due <= horizon)
        return Bucket::Upcoming;
    return Bucket::None;
}

QList<FinanceDeadline> financeDeadlines(const ObjectContext &context, const Window &window)
{
    QList<FinanceDeadline> items;
    // A card's payment day is a whole day: measured from the start of today
    // (a moment before it, as the card's rule looks strictly ahead), a bill
    // due today stays on the page all day instead of jumping a month.
    const QDateTime reference = window.startOfToday.addMSecs(-1);
    // Every card falls due within a month or two of today, so each month's
    // bills are summed for all cards in one walk instead of one per card.
    // The sums add in store order, as one card's own fetch would.
    QHash<QDate, QHash<QUuid, double>> billedByMonth;
    auto billed = [&](const QDate &first) -> const QHash<QUuid, double> & {
        auto it = billedByMonth.find(first);
        if (it == billedByMonth.end()) {
            QHash<QUuid, double> totals;
            for (const auto *expense : StoreQueries::anyCardExpensesBilled(context, first.startOfDay(),
                                                                           first.addMonths(1).startOfDay()))
                if (std::isfinite(expense->amount()))
                    totals[*expense->creditCardID()] += expense->amount();
            it = billedByMonth.insert(first, totals);
        }
        return *it;
    };
    auto owed = [&](const CreditCard &card, const QDateTime &due) {
        const QDate dueDay = due.toLocalTime().date();
        const double total = billed(QDate(dueDay.year(), dueDay.month(), 1)).value(*card.id(), 0.0);
        return total > 0 && std::isfinite(total) ? total : 0.0;
    };
    for (const CreditCard *card : context.fetch<CreditCard>()) {
        if (!card->id())
            continue;
        QDateTime due = card->nextPaymentDate(reference);
        double total = due <= window.horizon ? owed(*card, due) : 0.0;
        // Nothing owed on today's payment day: the card's next payment is
        // the one coming, as it would be on any other day.
        if (total == 0 && due < window.tomorrow) {
            due = card->nextPaymentDate(due);
            total = due <= window.horizon ? owed(*card, due) : 0.0;
        }
        if (total == 0)
            continue;
        items.append({QUuid::createUuid(), card->name().value_or(QStringLiteral("Card")) + QStringLiteral(" Bill"),
                      total, due, QStringLiteral("creditcard.fill"), QStringLiteral("#F97316")});
    }
    for (const Subscription *sub :
         StoreQueries::subscriptionsWithStatusAndRenewal(context, QStringLiteral("active"))) {
        // Compared as instants before any is made a local date-time.
        const StoredDate renewal = sub->renewalDateStored();
        if (!renewal.hasValue() || renewal.msecs < window.nowMsecs || renewal.msecs > window.horizonMsecs)
            continue;
        items.append({QUuid::createUuid(), sub->name().value_or(QStringLiteral("Untitled")) + QStringLiteral(" Renewal"),
                      std::isfinite(sub->price()) ? sub->price() : 0.0, *sub->renewalDate(),
                      QStringLiteral("arrow.trianglehead.2.clockwise"), QStringLiteral("#4F46E5")});
    }
    return items;
}

QString timeLeftText(qint64 deadlineMsecs, qint64 nowMsecs)
{
    const qint64 x = (deadlineMsecs - nowMsecs) / 1000; // whole seconds, truncated toward zero
    const qint64 ms = deadlineMsecs - nowMsecs;
    if (ms < 0)
        return QStringLiteral("%1d overdue").arg(-ms / 1000 / 86400);
    const qint64 days = x / 86400;
    const qint64 hours = (x % 86400) / 3600;
    if (days < 1)
        return QStringLiteral("%1h left").arg(hours);
    return QStringLiteral("%1d %2h left").arg(days).arg(hours);
}

qint64 nextTimeLeftChange(qint64 deadlineMsecs, qint64 nowMsecs)
{
    constexpr qint64 hour = 3'600'000;
    constexpr qint64 day = 24 * hour;
    const qint64 ms = deadlineMsecs - nowMsecs;
    if (ms < 0) // the next whole day overdue
        return deadlineMsecs + (-ms / day + 1) * day;
    // Days and hours left are both whole hours left, which drop by one as
    // soon as the time left falls below the current count of hours; below
    // one hour the next change is the deadline passing.
    return deadlineMsecs - (ms / hour) * hour + 1;
}

} // namespace DeadlineRules
