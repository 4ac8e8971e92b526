/*
 * Checks the date, ordering, emoji and text rules that the model's records apply to their own
 * fields. The fixture holds an in-memory store that is new for each test. A test creates records
 * in its context, fills them through the setters and compares what the getters and computed
 * methods return. All but the subtask test walk a table of cases, so a new edge case is usually
 * one more row.
 */
#include "model/Entities.h"
#include "model/PersistenceController.h"

#include <gtest/gtest.h>

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

class RecordRules : public ::testing::Test
{
protected:
    std::unique_ptr<PersistenceController> pc = PersistenceController::inMemory();
    // Declared after pc because members are initialised in order of declaration, and this
    // reference is taken from the controller.
    ObjectContext &ctx = *pc->viewContext();
    // The days go to the setters with no range check here, which lets the tables use days such as
    // 0, 40 or -3.
    CreditCard *card(qint16 closeDay, qint16 dueDay)
    {
        CreditCard *c = CreditCard::create(ctx);
        c->setStatementCloseDay(closeDay);
        c->setPaymentDueDay(dueDay);
        return c;
    }
};

// The close day itself already counts as the next month, and the result is midnight on the first
// of the billed month. With close day 25, 24 March 23:59 stays in March and 25 March 00:00 goes to
// April.
TEST_F(RecordRules, BilledMonthMovesToTheNextMonthFromTheCloseDay)
{
    CreditCard *c25 = card(25, 15);
    struct Case
    {
        QDateTime date;
        const CreditCard *card;
        QDateTime billed;
    };
    // Without a card the purchase keeps its calendar month. The close day is compared as it
    // stands, not fitted to the month: 0 is reached by 1 March, so that goes to April, while 40 is
    // not reached even on 31 March, so that stays in March.
    const std::vector<Case> cases = {
        {at(2026, 3, 24, 23, 59), c25, at(2026, 3, 1)},
        {at(2026, 3, 25), c25, at(2026, 4, 1)},
        {at(2026, 12, 31), c25, at(2027, 1, 1)},
        {at(2026, 3, 31), nullptr, at(2026, 3, 1)},
        {at(2026, 3, 1), card(0, 1), at(2026, 4, 1)},
        {at(2026, 3, 31), card(40, 1), at(2026, 3, 1)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Expense::billedMonth(c.date, c.card), c.billed) << c.date.toString(Qt::ISODate).toStdString();
}

TEST_F(RecordRules, NextPaymentDateIsAlwaysAfterTheReference)
{
    struct Case
    {
        qint16 dueDay;
        QDateTime reference;
        QDateTime expected;
    };
    // A due date at midnight of the reference day is already too late, so 15 June 00:00 gives 15
    // July. A due day past the month's end runs over instead of stopping there: 31 seen from 10
    // April gives 1 May, because April has 30 days.
    const std::vector<Case> cases = {
        {15, at(2026, 6, 14, 23), at(2026, 6, 15)},
        {15, at(2026, 6, 15), at(2026, 7, 15)},
        {15, at(2026, 6, 15, 10), at(2026, 7, 15)},
        {15, at(2026, 12, 20), at(2027, 1, 15)},
        {31, at(2026, 4, 10), at(2026, 5, 1)},
        {31, at(2026, 5, 10), at(2026, 5, 31)},
        // A due day below 1 means the month's last day, never a past date.
        {0, at(2026, 6, 30, 10), at(2026, 7, 31)},
        {0, at(2026, 6, 10), at(2026, 6, 30)},
        {-3, at(2026, 2, 28, 1), at(2026, 3, 31)},
    };
    for (const Case &c : cases) {
        const QDateTime next = card(1, c.dueDay)->nextPaymentDate(c.reference);
        EXPECT_EQ(next, c.expected) << c.dueDay << " " << c.reference.toString(Qt::ISODate).toStdString();
        // Checks the rule apart from the table, so a row with a wrongly chosen expected date
        // cannot pass.
        EXPECT_GT(next, c.reference);
    }
}

// The subtasks are linked only through setTask, so the task must find them from that side. They
// are linked as ten, nine, none, the reverse of the expected order, so returning them in the order
// of linking would fail.
TEST_F(RecordRules, SubtasksComeOutByCreationTimeWithUndatedFirst)
{
    CalendarTask *task = CalendarTask::create(ctx);
    EXPECT_TRUE(task->sortedSubtasks().isEmpty());
    CalendarSubtask *ten = CalendarSubtask::create(ctx);
    ten->setCreatedAt(at(2026, 1, 1, 10));
    ten->setTask(task);
    CalendarSubtask *nine = CalendarSubtask::create(ctx);
    nine->setCreatedAt(at(2026, 1, 1, 9));
    nine->setTask(task);
    CalendarSubtask *none = CalendarSubtask::create(ctx);
    none->setTask(task);
    EXPECT_EQ(task->sortedSubtasks(), (QList<CalendarSubtask *>{none, nine, ten}));
}

// Scores 1 to 5 have their own pairs. The values outside that range, 0, 6 and 9, fall back to the
// pair of the middle score 3.
TEST_F(RecordRules, EmojiForEveryScore)
{
    const std::vector<std::tuple<qint16, QString, QString>> cases = {
        {0, u"\U0001F60A"_qs, u"\u2728"_qs},     {1, u"\U0001F614"_qs, u"\U0001F50B"_qs},
        {2, u"\U0001F615"_qs, u"\u26A1"_qs},     {3, u"\U0001F60A"_qs, u"\u2728"_qs},
        {4, u"\U0001F604"_qs, u"\U0001F525"_qs}, {5, u"\U0001F929"_qs, u"\U0001F680"_qs},
        {6, u"\U0001F60A"_qs, u"\u2728"_qs},     {9, u"\U0001F60A"_qs, u"\u2728"_qs},
    };
    // One log serves all rows, so the emoji must follow the latest score.
    DailyLog *log = DailyLog::create(ctx);
    for (const auto &[score, mood, energy] : cases) {
        log->setMoodScore(score);
        log->setEnergyScore(score);
        EXPECT_EQ(log->moodEmoji(), mood) << score;
        EXPECT_EQ(log->energyEmoji(), energy) << score;
    }
    // QString::size counts UTF-16 units. The last score, 9, gives U+2728, which is one unit; a
    // variation selector after it would make the size 2.
    EXPECT_EQ(log->energyEmoji().size(), 1) << "no variation selector";
}

} // namespace

// Titles, names and categories are one line however the text arrived; notes
// keep their lines.
TEST_F(RecordRules, SingleLineFieldsTurnLineBreaksIntoSpaces)
{
    struct Case
    {
        QString typed;
        QString stored;
    };
    // Each break becomes one space and nothing is trimmed or merged. A carriage return with its
    // line feed is a single break, so "a\r\nb" gets one space, while "a\n\nb" gets two.
    const std::vector<Case> cases = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("a\nb"), QStringLiteral("a b")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a b")},
        {QStringLiteral("a\n\nb"), QStringLiteral("a  b")},
        {QStringLiteral("a\rb\u2028c\u2029d\u0085e\vf\fg"), QStringLiteral("a b c d e f g")},
        {QStringLiteral("\n## heading\n"), QStringLiteral(" ## heading ")},
    };
    for (const Case &c : cases) {
        // The same checks run for every row, so the trace tells which input failed.
        SCOPED_TRACE(c.typed.toStdString());
        Goal *goal = Goal::create(ctx);
        goal->setTitle(c.typed);
        goal->setCategory(c.typed);
        goal->setNotes(c.typed);
        EXPECT_EQ(goal->title(), c.stored);
        EXPECT_EQ(goal->category(), c.stored);
        EXPECT_EQ(goal->notes(), c.typed);
        BankAccount *account = BankAccount::create(ctx);
        account->setName(c.typed);
        EXPECT_EQ(account->name(), c.stored);
        Step *step = Step::create(ctx);
        step->setTitle(c.typed);
        EXPECT_EQ(step->title(), c.stored);
        Expense *expense = Expense::create(ctx);
        expense->setTitle(c.typed);
        expense->setCategory(c.typed);
        EXPECT_EQ(expense->title(), c.stored);
        EXPECT_EQ(expense->category(), c.stored);
    }
    // A missing title must stay missing and not turn into an empty text on its way through the
    // line break rule.
    Goal *untitled = Goal::create(ctx);
    untitled->setTitle(std::nullopt);
    EXPECT_FALSE(untitled->title().has_value());
}
