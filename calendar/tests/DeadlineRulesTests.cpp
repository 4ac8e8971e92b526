#include "calendar/DeadlineRules.h"
#include "calendar/tests/CalendarFixture.h"

using namespace DeadlineRules;

namespace {

class DeadlineRulesTest : public CalendarFixture
{
protected:
    CreditCard *addCard(const std::optional<QString> &name, int dueDay, bool withId = true)
    {
        CreditCard *card = CreditCard::create(context());
        if (withId)
            card->setId(QUuid::createUuid());
        card->setName(name);
        card->setPaymentDueDay(qint16(dueDay));
        card->setStatementCloseDay(25);
        return card;
    }
    void bill(CreditCard *card, double amount, QDate billedMonth)
    {
        Expense *e = Expense::create(context());
        e->setId(QUuid::createUuid());
        e->setAmount(amount);
        e->setCreditCardID(card->id());
        e->setExpenseType(QStringLiteral("fixed"));
        e->setBilledMonth(QDate(billedMonth.year(), billedMonth.month(), 1).startOfDay());
    }
    Subscription *addSubscription(const std::optional<QString> &name, const QDateTime &renewal, bool active = true)
    {
        Subscription *s = Subscription::create(context());
        s->setId(QUuid::createUuid());
        s->setName(name);
        s->setPrice(12.5);
        s->setStatus(active ? QStringLiteral("active") : QStringLiteral("paused"));
        s->setRenewalDate(renewal);
        return s;
    }
};

TEST(DeadlineTexts, TimeLeftCountsElapsedDaysAndHours)
{
    const qint64 now = QDateTime(QDate(2025, 3, 10), QTime(12, 0)).toMSecsSinceEpoch();
    const qint64 minute = 60'000, hour = 60 * minute, day = 24 * hour;
    const struct { qint64 offset; const char *text; } cases[] = {
        {20 * minute, "0h left"},
        {0, "0h left"},
        {90 * minute, "1h left"},
        {25 * hour + 59 * minute, "1d 1h left"},
        {3 * day, "3d 0h left"},
        {3 * day + 4 * hour + 30 * minute, "3d 4h left"},
        {-5 * hour, "0d overdue"},
        {-2 * day, "2d overdue"},
        {-1, "0d overdue"},
        {1000 * day, "1000d 0h left"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(timeLeftText(now + c.offset, now), QString::fromLatin1(c.text)) << c.offset;
}

// The page's clock sleeps until the next change of a text: the text must hold
// up to that instant and change at it, whether hours, days or the deadline
// itself are next to go.
TEST(DeadlineTexts, NextChangeIsTheFirstInstantWithAnotherText)
{
    const qint64 now = QDateTime(QDate(2025, 3, 10), QTime(12, 0)).toMSecsSinceEpoch();
    const qint64 minute = 60'000, hour = 60 * minute, day = 24 * hour;
    const struct { qint64 offset; qint64 wait; const char *next; } cases[] = {
        {20 * minute, 20 * minute + 1, "0d overdue"},
        {0, 1, "0d overdue"},
        {hour, 1, "0h left"},
        {90 * minute, 30 * minute + 1, "0h left"},
        {3 * day + 4 * hour + 30 * minute, 30 * minute + 1, "3d 3h left"},
        {day, 1, "23h left"},
        {-1, day - 1, "1d overdue"},
        {-5 * hour, 19 * hour, "1d overdue"},
        {-2 * day, day, "3d overdue"},
    };
    for (const auto &c : cases) {
        const qint64 deadline = now + c.offset;
        const qint64 next = nextTimeLeftChange(deadline, now);
        EXPECT_EQ(next - now, c.wait) << c.offset;
        EXPECT_EQ(timeLeftText(deadline, next - 1), timeLeftText(deadline, now)) << c.offset;
        EXPECT_EQ(timeLeftText(deadline, next), QString::fromLatin1(c.next)) << c.offset;
    }
}

// Goal windows are measured from now: the week ends seven days to the
// second from now, the horizon thirty days; a passed deadline is overdue
// only while the goal is unfinished.
TEST_F(DeadlineRulesTest, GoalBucketsAtTheirEdges)
{
    const Window w = Window::at(Clock::now());
    const QDateTime now = Clock::now();
    const struct { QDateTime deadline; double progress; Bucket bucket; } cases[] = {
        {at(2025, 3, 10, 8), 0.4, Bucket::Overdue},
        {at(2025, 3, 10, 8), 1.0, Bucket::None},
        {now, 0.0, Bucket::Today},
        {at(2025, 3, 10, 23, 59), 1.0, Bucket::Today},
        {at(2025, 3, 11, 0), 0.0, Bucket::Week},
        {now.addDays(7).addSecs(-1), 0.0, Bucket::Week},
        {now.addDays(7), 0.0, Bucket::Upcoming},
        {now.addDays(30).addSecs(-1), 0.0, Bucket::Upcoming},
        {now.addDays(30), 0.0, Bucket::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(w.goalBucket(c.deadline, c.progress), c.bucket) << c.deadline.toString().toStdString();
    EXPECT_EQ(w.financeBucket(now.addDays(30)), Bucket::Upcoming);
    EXPECT_EQ(w.financeBucket(now.addDays(30).addSecs(1)), Bucket::None);
    EXPECT_EQ(w.financeBucket(at(2025, 3, 10, 0)), Bucket::Today);
}

// The page buckets a goal by its stored instant: the same answer as
// comparing the local date-times, for every hour around both clock changes
// (the tests run in a zone that has them) and either side of each edge.
TEST_F(DeadlineRulesTest, GoalBucketsByInstantMatchLocalComparisonsAroundClockChanges)
{
    const qint64 hour = 3600'000;
    auto byDateTimes = [](const Window &w, const QDateTime &deadline, double progress) {
        if (deadline < w.now)
            return progress < 1.0 ? Bucket::Overdue : Bucket::None;
        if (deadline < w.tomorrow)
            return Bucket::Today;
        if (deadline < w.week)
            return Bucket::Week;
        if (deadline < w.horizon)
            return Bucket::Upcoming;
        return Bucket::None;
    };
    int compared = 0;
    for (const QDate changeDay : {QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
        const qint64 change = changeDay.startOfDay().toMSecsSinceEpoch();
        // Now on the eve, the day and the morning after a change; a week
        // before one, so the week's end falls on it; a month before, so the
        // horizon does.
        for (const qint64 nowMs : {change - 5 * hour, change + 2 * hour + 30 * 60'000, change + 3 * hour,
                                   change + 26 * hour, change - 7 * 24 * hour + 2 * hour + 30 * 60'000,
                                   change - 30 * 24 * hour + 2 * hour}) {
            const Window w = Window::at(QDateTime::fromMSecsSinceEpoch(nowMs));
            std::vector<qint64> deadlines;
            for (qint64 h = -30; h <= 31 * 24; h += 1)
                deadlines.push_back(nowMs + h * hour);
            for (const QDateTime &edge : {w.now, w.startOfToday, w.tomorrow, w.week, w.horizon})
                for (const qint64 d : {-1, 0, 1})
                    deadlines.push_back(edge.toMSecsSinceEpoch() + d);
            for (const qint64 deadline : deadlines) {
                for (const double progress : {0.5, 1.0}) {
                    const QDateTime local = QDateTime::fromMSecsSinceEpoch(deadline);
                    ASSERT_EQ(w.goalBucket(deadline, progress), byDateTimes(w, local, progress))
                        << local.toString(Qt::ISODateWithMs).toStdString() << " at "
                        << w.now.toString(Qt::ISODateWithMs).toStdString();
                    ASSERT_EQ(w.goalBucket(local, progress), byDateTimes(w, local, progress));
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 10000);
}

// A card due today is due today all day (its day starts before now), and
// its bill is what was billed in that month.
TEST_F(DeadlineRulesTest, CardBillsAndRenewals)
{
    CreditCard *today = addCard(QStringLiteral("Travel"), 10);
    bill(today, 120.5, QDate(2025, 3, 1));
    bill(today, 79.5, QDate(2025, 3, 1));
    bill(today, 999, QDate(2025, 2, 1)); // another month's statement
    CreditCard *soon = addCard(std::nullopt, 14);
    bill(soon, 40, QDate(2025, 3, 1));
    CreditCard *evenedOut = addCard(QStringLiteral("Evened"), 12);
    bill(evenedOut, 40, QDate(2025, 3, 1));
    bill(evenedOut, -40, QDate(2025, 3, 1));
    CreditCard *noId = addCard(QStringLiteral("No id"), 12, false);
    CreditCard *empty = addCard(QString(), 20);
    bill(empty, 5, QDate(2025, 3, 1));
    addSubscription(QStringLiteral("Music"), Clock::now().addDays(30));
    addSubscription(std::nullopt, at(2025, 3, 12, 9));
    addSubscription(QStringLiteral("Paused"), at(2025, 3, 12, 9), false);
    addSubscription(QStringLiteral("Lapsed"), at(2025, 3, 10, 11));
    addSubscription(QStringLiteral("Far"), Clock::now().addDays(30).addSecs(1));
    Q_UNUSED(noId);

    const Window w = Window::at(Clock::now());
    const QList<FinanceDeadline> items = financeDeadlines(context(), w);
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0].label, QStringLiteral("Travel Bill"));
    EXPECT_DOUBLE_EQ(items[0].amount, 200.0);
    EXPECT_EQ(items[0].dueDate, at(2025, 3, 10, 0));
    EXPECT_EQ(w.financeBucket(items[0].dueDate), Bucket::Today);
    EXPECT_EQ(items[1].label, QStringLiteral("Card Bill"));
    EXPECT_EQ(w.financeBucket(items[1].dueDate), Bucket::Week);
    EXPECT_EQ(items[2].label, QStringLiteral(" Bill"));
    EXPECT_EQ(items[3].label, QStringLiteral("Music Renewal"));
    EXPECT_EQ(w.financeBucket(items[3].dueDate), Bucket::Upcoming);
    EXPECT_EQ(items[4].label, QStringLiteral("Untitled Renewal"));
    EXPECT_EQ(items[4].icon, QStringLiteral("arrow.trianglehead.2.clockwise"));
    EXPECT_NE(items[0].id, items[1].id);

    // The same card late in the evening of its due day is still due today.
    ScopedClock late(at(2025, 3, 10, 23, 59));
    const Window evening = Window::at(Clock::now());
    const QList<FinanceDeadline> again = financeDeadlines(context(), evening);
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(evening.financeBucket(again[0].dueDate), Bucket::Today);
}

} // namespace

namespace {

// Cards falling due in different months each show their own month's bill,
// and a card's bill never takes in another card's expenses.
TEST_F(DeadlineRulesTest, EachCardBillsItsOwnDueMonth)
{
    CreditCard *march = addCard(QStringLiteral("March"), 20);
    CreditCard *april = addCard(QStringLiteral("April"), 5);
    bill(march, 30, QDate(2025, 3, 1));
    bill(march, 1000, QDate(2025, 4, 1));
    bill(april, 7, QDate(2025, 3, 1));
    bill(april, 300, QDate(2025, 4, 1));
    bill(april, 0.25, QDate(2025, 4, 1));

    const QList<FinanceDeadline> items = financeDeadlines(context(), Window::at(Clock::now()));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].label, QStringLiteral("March Bill"));
    EXPECT_DOUBLE_EQ(items[0].amount, 30.0);
    EXPECT_EQ(items[1].label, QStringLiteral("April Bill"));
    EXPECT_DOUBLE_EQ(items[1].amount, 300.25);
    EXPECT_EQ(items[1].dueDate.date(), QDate(2025, 4, 5));
}

// A card due today with nothing owed on today's payment shows its next
// payment instead, when that lies within the page's 30 days like any other.
TEST_F(DeadlineRulesTest, ACardDueTodayWithNothingOwedShowsItsNextPayment)
{
    ScopedClock april(at(2025, 4, 10, 9)); // April has 30 days: 10 May is in reach
    CreditCard *settled = addCard(QStringLiteral("Settled"), 10);
    bill(settled, 0, QDate(2025, 4, 1));
    bill(settled, 60, QDate(2025, 5, 1));
    CreditCard *owing = addCard(QStringLiteral("Owing"), 10);
    bill(owing, 25, QDate(2025, 4, 1));
    bill(owing, 900, QDate(2025, 5, 1));
    CreditCard *idle = addCard(QStringLiteral("Idle"), 10); // nothing billed in either month
    Q_UNUSED(idle);

    const Window w = Window::at(Clock::now());
    const QList<FinanceDeadline> items = financeDeadlines(context(), w);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].label, QStringLiteral("Settled Bill"));
    EXPECT_DOUBLE_EQ(items[0].amount, 60.0);
    EXPECT_EQ(items[0].dueDate, at(2025, 5, 10, 0));
    EXPECT_EQ(w.financeBucket(items[0].dueDate), Bucket::Upcoming);
    EXPECT_EQ(items[1].label, QStringLiteral("Owing Bill")); // today's bill, not next month's
    EXPECT_DOUBLE_EQ(items[1].amount, 25.0);
    EXPECT_EQ(w.financeBucket(items[1].dueDate), Bucket::Today);

    // From 10 March the next payment (10 April) lies 31 days out, past the
    // page's reach: nothing shows, as for any card due that far ahead.
    april.set(at(2025, 3, 10, 9));
    const Window m = Window::at(Clock::now());
    for (const FinanceDeadline &item : financeDeadlines(context(), m))
        EXPECT_NE(item.label, QStringLiteral("Settled Bill"));
}

} // namespace
