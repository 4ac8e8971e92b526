/*
 * Checks the ledger rules against an in-memory store, in three groups: bills, cards and
 * subscriptions, and holdings. Most tests run a table of cases: they insert objects through the
 * fixture, call a rule and compare the result with figures worked out by hand. Time comes from the
 * fixture's pinned clock, 10 March 2025 at 12:00, so "this month" is March 2025 until a test moves
 * it. Two tests change the store between readings, and their cases build on each other and must
 * stay in order. Rules that need no store are tested without the fixture.
 */
#include "finance/ledgers/LedgerRules.h"
#include "finance/ledgers/tests/LedgerFixture.h"

#include "model/StoreQueries.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace ledger;

namespace {

class BillRulesTest : public LedgerFixture
{
protected:
    // Finds the bill's payments in all months, by the whole tag. That lets a test see what is left
    // after one month was unmarked, which isBillPaid cannot tell as it looks at a single month.
    QList<Expense *> payments(const Bill *bill)
    {
        return context().fetch<Expense>([&](const Expense *e) { return e->notes() == billPaymentTag(bill->id()); });
    }
};

// The tag is the only link between a bill and its payments, so its exact text is pinned here. A
// change of letter case or of the dashes would leave payments already stored unrecognised.
TEST_F(BillRulesTest, TagIsUpperCaseUuidAndMatchesWhatMarkingWrites)
{
    // The id contains hex letters on purpose: with digits alone, upper and lower case would read
    // the same.
    const QUuid id = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-6789-abcd-ef0123456789}"));
    EXPECT_EQ(billPaymentTag(id), QStringLiteral("bill-payment:0A1B2C3D-4E5F-6789-ABCD-EF0123456789"));
    EXPECT_EQ(billPaymentTag(std::nullopt), QStringLiteral("bill-payment:"));

    Bill *bill = addBill(QStringLiteral("Rent"), 1200, 5);
    // Replaces the random id from addBill, so that the note written by markBillPaid can be
    // compared with a literal text.
    bill->setId(id);
    const Expense *paid = markBillPaid(context(), *bill, at(2025, 3, 1), {});
    EXPECT_EQ(paid->notes(), QStringLiteral("bill-payment:0A1B2C3D-4E5F-6789-ABCD-EF0123456789"));
    EXPECT_TRUE(isBillPaid(context(), *bill, at(2025, 3, 1)));
}

// A due day past the end of the month falls on its last day: 31 gives 30 April 2025, 29 February
// in the leap year 2024 and 28 February in 2025. The payment must stay inside its month, or
// isBillPaid would look for it in the wrong one.
TEST_F(BillRulesTest, PaymentDayIsTheDueDayOrTheMonthsLastDay)
{
    struct Case
    {
        int dueDay;
        QDate month;
        QDate expected;
    } cases[] = {
        {31, {2025, 4, 1}, {2025, 4, 30}},  {31, {2024, 2, 1}, {2024, 2, 29}}, {31, {2025, 2, 1}, {2025, 2, 28}},
        {31, {2025, 1, 1}, {2025, 1, 31}},  {30, {2025, 2, 1}, {2025, 2, 28}}, {15, {2025, 3, 1}, {2025, 3, 15}},
        {1, {2025, 12, 1}, {2025, 12, 1}},
    };
    for (const Case &c : cases) {
        // A new bill for each case has its own id, so a payment from an earlier case cannot make
        // this one read as paid.
        Bill *bill = addBill(QStringLiteral("Bill"), 10, c.dueDay);
        const Expense *paid = markBillPaid(context(), *bill, c.month.startOfDay(), {});
        EXPECT_EQ(paid->date(), c.expected.startOfDay()) << c.dueDay << " " << c.month.toString().toStdString();
        EXPECT_TRUE(isBillPaid(context(), *bill, c.month.startOfDay()));
    }
}

// Three payments are written, two in March and one in April. Unmarking March must return 2 and
// leave the single April payment.
TEST_F(BillRulesTest, PaidStateBelongsToOneMonthAndUnmarkDeletesOnlyThatMonth)
{
    Bill *bill = addBill(QStringLiteral("Power"), 80, 15);
    markBillPaid(context(), *bill, at(2025, 3, 1), {});
    markBillPaid(context(), *bill, at(2025, 4, 1), {});
    // Marked twice without asking first: one unmark still clears the month.
    markBillPaid(context(), *bill, at(2025, 3, 1), {});

    EXPECT_TRUE(isBillPaid(context(), *bill, at(2025, 3, 1)));
    // Any instant in the month may stand for it: the last second of March finds the payment dated
    // 15 March.
    EXPECT_TRUE(isBillPaid(context(), *bill, at(2025, 3, 31, 23, 59, 59)));
    EXPECT_FALSE(isBillPaid(context(), *bill, at(2025, 2, 1)));
    EXPECT_FALSE(isBillPaid(context(), *bill, at(2025, 5, 1)));

    EXPECT_EQ(unmarkBillPaid(context(), *bill, at(2025, 3, 1)), 2);
    EXPECT_FALSE(isBillPaid(context(), *bill, at(2025, 3, 1)));
    EXPECT_TRUE(isBillPaid(context(), *bill, at(2025, 4, 1)));
    // payments() looks at all months, so the one expense still found is April's.
    EXPECT_EQ(payments(bill).size(), 1);

    // Another bill's payments and look-alike notes are no payment of this one.
    Bill *other = addBill(QStringLiteral("Water"), 20, 15);
    // The note begins with the right tag and the date lies in March, so a rule that matched by
    // prefix would wrongly count it. The whole note must equal the tag.
    Expense *lookalike = Expense::create(context());
    lookalike->setNotes(billPaymentTag(other->id()) + QStringLiteral(" extra"));
    lookalike->setDate(at(2025, 3, 15));
    EXPECT_FALSE(isBillPaid(context(), *other, at(2025, 3, 1)));
}

// The Bills tab reads a month's payments once for all its bills; it must
// answer as asking bill by bill does, edges of the month included.
TEST_F(BillRulesTest, AMonthsPaymentsAnswerAsEachBillAskedAlone)
{
    // The due days put payments on both edges of March: day 1 gives its first instant and day 31
    // its last day. In April the same due day 31 falls on the 30th.
    Bill *rent = addBill(QStringLiteral("Rent"), 1200, 1);
    Bill *power = addBill(QStringLiteral("Power"), 80, 31);
    Bill *water = addBill(QStringLiteral("Water"), 20, 15);
    Bill *noId = addBill(QStringLiteral("Old"), 10, 3);
    // Without an id there is nothing to tell this bill from others that lack one, so it must read
    // as unpaid even after markBillPaid was called for it.
    noId->setId(std::nullopt);
    markBillPaid(context(), *rent, at(2025, 3, 1), {});  // the month's first instant
    markBillPaid(context(), *power, at(2025, 3, 1), {}); // its last day
    markBillPaid(context(), *power, at(2025, 4, 1), {});
    markBillPaid(context(), *noId, at(2025, 3, 1), {});
    // Look-alikes of water's tag, and one a moment outside March.
    for (const QString &notes : {billPaymentTag(water->id()) + QStringLiteral(" extra"),
                                 billPaymentTag(water->id()).toLower(), QStringLiteral("paid water")}) {
        Expense *e = Expense::create(context());
        e->setNotes(notes);
        e->setDate(at(2025, 3, 15));
    }
    // This note is water's exact tag, only the date is a second before March. Water is therefore
    // paid in February and unpaid in March, which shows that the window's start is respected.
    Expense *early = Expense::create(context());
    early->setNotes(billPaymentTag(water->id()));
    early->setDate(at(2025, 2, 28, 23, 59, 59));

    struct Case
    {
        QDateTime month;
        bool rent, power, water;
    } cases[] = {
        {at(2025, 2, 1), false, false, true},
        {at(2025, 3, 1), true, true, false},
        {at(2025, 3, 31, 23, 59, 59), true, true, false},
        {at(2025, 4, 1), false, true, false},
        {at(2025, 5, 1), false, false, false},
    };
    for (const Case &c : cases) {
        // The tags are collected when this object is built, so each month needs an object of its
        // own.
        const MonthBillPayments paid(context(), c.month);
        const std::pair<Bill *, bool> expected[] = {{rent, c.rent}, {power, c.power}, {water, c.water}, {noId, false}};
        for (const auto &[bill, isPaid] : expected) {
            EXPECT_EQ(paid.isPaid(*bill), isPaid) << c.month.toString(Qt::ISODate).toStdString() << " "
                                                  << bill->name()->toStdString();
            // The same expectation is put to the one-bill rule, so the two ways of asking cannot
            // drift apart unnoticed.
            EXPECT_EQ(isBillPaid(context(), *bill, c.month), isPaid);
        }
    }
}

// A month's payments are kept with the store between visits to the bills:
// every change to the expenses must reach the next reading of each month.
TEST_F(BillRulesTest, KeptPaymentsFollowEveryChangeToTheExpenses)
{
    Bill *rent = addBill(QStringLiteral("Rent"), 1200, 1);
    const QDateTime march = at(2025, 3, 1);
    const QDateTime april = at(2025, 4, 1);
    // Builds a new MonthBillPayments at each call. An object kept from before a change would only
    // repeat the tags it had collected then.
    auto paidIn = [&](const QDateTime &month) { return MonthBillPayments(context(), month).isPaid(*rent); };
    // Both months are read before the first change, so that an answer already exists for each.
    // Without these readings the first case could not show an outdated answer.
    EXPECT_FALSE(paidIn(march));
    EXPECT_FALSE(paidIn(april));

    // Set by the first case and used by the next two, which is why the lambdas capture it by
    // reference and the cases cannot be reordered.
    Expense *payment = nullptr;
    struct Case
    {
        const char *change;
        std::function<void()> make;
        bool march, april;
    };
    // Each case starts from what the one before left. Moving the payment to 2 April turns March
    // off and April on; changing its note then removes it from April too. That expense stays in
    // the store, but no longer counts, so the later April result comes from the new payment alone.
    const QList<Case> cases{
        {"paid in March", [&] { payment = markBillPaid(context(), *rent, march, {}); }, true, false},
        {"the payment moved to April", [&] { payment->setDate(at(2025, 4, 2)); }, false, true},
        {"the payment's note edited", [&] { payment->setNotes(QStringLiteral("rent")); }, false, false},
        {"paid in April again", [&] { markBillPaid(context(), *rent, april, {}); }, false, true},
        {"April's payments undone", [&] { unmarkBillPaid(context(), *rent, april); }, false, false},
        {"the store read afresh without the payment of March",
         [&] {
             markBillPaid(context(), *rent, march, {});
             // Reads March as paid right before the expenses are deleted. If that answer were kept
             // past the reset, the expected false below would fail. A failing ASSERT leaves only
             // this lambda, not the whole test.
             ASSERT_TRUE(paidIn(march));
             ASSERT_TRUE(context().save());
             ASSERT_TRUE(context().batchDelete("Expense"));
             context().reset();
         },
         false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        EXPECT_EQ(paidIn(march), c.march);
        EXPECT_EQ(paidIn(april), c.april);
    }
}

// A bill without an id cannot be matched to its payments. Marking it leaves it unpaid, and
// unmarking finds nothing to delete and returns 0, so it cannot remove payments of other bills.
TEST_F(BillRulesTest, BillWithoutIdIsNeverPaidAndUnmarkDoesNothing)
{
    Bill *bill = addBill(QStringLiteral("Old"), 10, 3);
    bill->setId(std::nullopt);
    markBillPaid(context(), *bill, at(2025, 3, 1), {});
    EXPECT_FALSE(isBillPaid(context(), *bill, at(2025, 3, 1)));
    EXPECT_EQ(unmarkBillPaid(context(), *bill, at(2025, 3, 1)), 0);
}

// The first bill has only an id, an amount and a due day, so the title, category and method show
// the fallback for each missing value. With no card the billed month is simply the month of the
// payment.
TEST_F(BillRulesTest, PaymentExpenseCarriesTheBillsFieldsInTheExpenseVocabulary)
{
    Bill *bare = Bill::create(context());
    bare->setId(QUuid::createUuid());
    bare->setAmount(42);
    bare->setDueDay(4);
    const Expense *e = markBillPaid(context(), *bare, at(2025, 3, 1), {});
    EXPECT_EQ(e->title(), QStringLiteral("Untitled Bill"));
    EXPECT_EQ(e->category(), QStringLiteral("Other"));
    EXPECT_EQ(e->paymentMethod(), QStringLiteral("cash"));
    EXPECT_EQ(e->expenseType(), QStringLiteral("fixed"));
    EXPECT_EQ(e->amount(), 42);
    EXPECT_FALSE(e->creditCardID());
    EXPECT_EQ(e->billedMonth(), at(2025, 3, 1));

    Bill *debit = addBill(QStringLiteral("Gym"), 30, 4, QStringLiteral("debit"));
    EXPECT_EQ(markBillPaid(context(), *debit, at(2025, 3, 1), {})->paymentMethod(), QStringLiteral("debit"));
}

// The card closes on the 15th. A payment on the 10th is billed in March, while one on the 15th or
// the 20th goes to April: the close day itself already belongs to the next statement.
TEST_F(BillRulesTest, CardPaymentIsBilledByTheCardsStatementRule)
{
    CreditCard *card = addCard(QStringLiteral("Visa"), 15, 5);
    struct Case
    {
        int dueDay;
        QDateTime billed;
    } cases[] = {{20, at(2025, 4, 1)}, {15, at(2025, 4, 1)}, {10, at(2025, 3, 1)}};
    for (const Case &c : cases) {
        Bill *bill = addBill(QStringLiteral("Card bill"), 50, c.dueDay, QStringLiteral("credit card"), card->id());
        const Expense *e = markBillPaid(context(), *bill, at(2025, 3, 1), {card});
        EXPECT_EQ(e->billedMonth(), c.billed) << c.dueDay;
        EXPECT_EQ(e->paymentMethod(), QStringLiteral("creditCard"));
        EXPECT_EQ(e->creditCardID(), card->id());
    }
    // A card that is not among the known cards gives no statement rule but
    // keeps its id.
    Bill *bill = addBill(QStringLiteral("Card bill"), 50, 20, QStringLiteral("credit card"), card->id());
    // The empty list means the card's close day is unknown. The payment on the 20th is then billed
    // in March, where the same day gave April above with the card passed in.
    const Expense *e = markBillPaid(context(), *bill, at(2025, 3, 1), {});
    EXPECT_EQ(e->billedMonth(), at(2025, 3, 1));
    EXPECT_EQ(e->creditCardID(), card->id());
}

// The total is what the bills cost each month, paid or not: marking the first one paid leaves
// 100.5 + 200 = 300.5.
TEST_F(BillRulesTest, TotalCountsEveryBillAndStaysFinite)
{
    EXPECT_EQ(totalMonthly({}), 0);
    Bill *a = addBill(QStringLiteral("A"), 100.5, 1);
    Bill *b = addBill(QStringLiteral("B"), 200, 28);
    markBillPaid(context(), *a, at(2025, 3, 1), {});
    EXPECT_DOUBLE_EQ(totalMonthly({a, b}), 300.5);
    Bill *broken = addBill(QStringLiteral("C"), std::numeric_limits<double>::infinity(), 2);
    // The infinite amount reads as 0, so the total stays at 300.5. The payment written for that
    // bill takes 0 too, which keeps the bad value out of the sums made from expenses.
    EXPECT_DOUBLE_EQ(totalMonthly({a, b, broken}), 300.5);
    EXPECT_EQ(markBillPaid(context(), *broken, at(2025, 3, 1), {})->amount(), 0);
}

// The bills are inserted as 28, 2, 14, so neither the order of insertion nor its reverse would
// pass as sorted by due day.
TEST_F(BillRulesTest, FetchedBillsComeByDueDay)
{
    addBill(QStringLiteral("late"), 1, 28);
    addBill(QStringLiteral("early"), 1, 2);
    addBill(QStringLiteral("mid"), 1, 14);
    QStringList names;
    for (const Bill *b : fetchBills(context()))
        names << *b->name();
    EXPECT_EQ(names, (QStringList{"early", "mid", "late"}));
}

// The last digit picks the ending, except that 11, 12 and 13 take "th". The exception looks at the
// last two digits: 111 gives "111th" but 101 gives "101st".
TEST(BillTexts, OrdinalsAreEnglish)
{
    const std::pair<int, const char *> cases[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"},   {12, "12th"},   {13, "13th"},
        {20, "20th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {24, "24th"},   {31, "31st"},   {111, "111th"},
        {101, "101st"}, {0, "0th"},
    };
    for (const auto &[n, text] : cases)
        EXPECT_EQ(ordinalString(n), QString::fromLatin1(text)) << n;
}

// Category names match by exact case. "electricity" misses the entry for "Electricity" and gets
// the document icon, the same one that "Other" has.
TEST(BillTexts, CategoryIconsCompareExactly)
{
    EXPECT_EQ(billCategoryIcon(QStringLiteral("Electricity")), QStringLiteral("bolt.fill"));
    EXPECT_EQ(billCategoryIcon(QStringLiteral("electricity")), QStringLiteral("doc.text.fill"));
    EXPECT_EQ(billCategoryIcon(QStringLiteral("Loan EMI")), QStringLiteral("banknote.fill"));
    EXPECT_EQ(billCategoryIcon(QStringLiteral("Other")), QStringLiteral("doc.text.fill"));
}

TEST_F(BillRulesTest, SubtitleEndsWithCardNameMethodOrNothing)
{
    CreditCard *card = addCard(QStringLiteral("Amex"), 10, 20);
    CreditCard *unnamed = addCard(QStringLiteral("x"), 10, 20);
    // addCard needs a name, so it is taken away afterwards to reach the "Card" fallback.
    unnamed->setName(std::nullopt);
    struct Case
    {
        std::optional<QString> method;
        std::optional<QUuid> card;
        QString text;
        bool isCard;
    } cases[] = {
        {QStringLiteral("debit"), {}, QStringLiteral("Debit"), false},
        {QStringLiteral("cash"), {}, QString(), false},
        {std::nullopt, {}, QString(), false},
        {QStringLiteral("credit card"), card->id(), QStringLiteral("Amex"), true},
        {QStringLiteral("credit card"), unnamed->id(), QStringLiteral("Card"), true},
        {QStringLiteral("credit card"), QUuid::createUuid(), QStringLiteral("Credit Card"), false},
    };
    // The last case holds a card id that matches neither card. The subtitle then shows the
    // method's words, "Credit Card", and isCard stays false, so the view does not use the card
    // colour.
    for (const Case &c : cases) {
        Bill *bill = addBill(QStringLiteral("B"), 1, 1, c.method, c.card);
        const BillMethodText text = billMethodText(*bill, {card, unnamed});
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(text.isCard, c.isCard);
    }
}

// Steps over a year's end in both directions. The window of December 2024 ends at the first
// instant of January 2025, which is outside it, so an expense at that instant belongs to January
// only.
TEST(Months, StepAcrossYearsAndWindowsAreHalfOpen)
{
    EXPECT_EQ(addMonths(QDate(2025, 1, 1).startOfDay(), -1), QDate(2024, 12, 1).startOfDay());
    EXPECT_EQ(addMonths(QDate(2024, 12, 1).startOfDay(), 1), QDate(2025, 1, 1).startOfDay());
    EXPECT_EQ(monthStart(QDateTime(QDate(2025, 3, 31), QTime(23, 59))), QDate(2025, 3, 1).startOfDay());
    const MonthWindow december = monthWindow(QDate(2024, 12, 1).startOfDay());
    EXPECT_EQ(december.end, QDate(2025, 1, 1).startOfDay());
}

// ---- Cards and subscriptions ----------------------------------------------

using CommitmentRulesTest = LedgerFixture;

// Spending goes by the date of the expense, billing by its billed month. For the first card 10 +
// 40 = 50 is spent in March. The other card spends 320 + 640 = 960, of which the 640 from 28
// March, after the close day 25, is also on the next bill.
TEST_F(CommitmentRulesTest, SpendThisMonthCountsOnlyThisMonthsExpenses)
{
    CreditCard *card = addCard(QStringLiteral("Visa"), 25, 15);
    CreditCard *other = addCard(QStringLiteral("Other"), 25, 15);
    addCardExpense(card, 10, at(2025, 3, 1));             // first instant: counts
    addCardExpense(card, 20, at(2025, 2, 28, 23, 59, 59)); // a second earlier: not
    addCardExpense(card, 40, at(2025, 3, 31, 23, 59));    // last minute: counts
    addCardExpense(card, 80, at(2025, 4, 1));             // next month: its own month
    addCardExpense(card, 160, at(2026, 1, 5));            // next year: not this month
    addCardExpense(other, 320, at(2025, 3, 5));
    addCardExpense(other, 640, at(2025, 3, 28)); // after the close day: next bill
    EXPECT_DOUBLE_EQ(cardSpendThisMonth(context(), *card), 50);
    // All cards at once give each card its own figures.
    const QHash<QUuid, CardFigures> all = cardFigures(context());
    EXPECT_DOUBLE_EQ(all.value(*card->id()).spendThisMonth, 50);
    EXPECT_DOUBLE_EQ(all.value(*other->id()).spendThisMonth, 960);
    EXPECT_DOUBLE_EQ(all.value(*other->id()).billedThisMonth, 640);
    // Both ways of asking must agree. Here the sum is 40 + 80 + 160 = 280: the 40 from 31 March
    // comes after the close day, and the other two are dated in later months.
    EXPECT_DOUBLE_EQ(all.value(*card->id()).billedThisMonth, cardBilledThisMonth(context(), *card));

    // The expenses are still there, but a card without an id owns none of them, so both figures
    // fall to 0.
    card->setId(std::nullopt);
    EXPECT_EQ(cardSpendThisMonth(context(), *card), 0);
    EXPECT_EQ(cardBilledThisMonth(context(), *card), 0);
}

// The figures are kept with the store between visits to the cards: every
// change that moves them must reach the next reading.
TEST_F(CommitmentRulesTest, KeptCardFiguresFollowEveryChangeToTheExpensesAndTheMonth)
{
    CreditCard *card = addCard(QStringLiteral("Visa"), 25, 15);
    // Copied here so that the figures can still be looked up after the context was reset, without
    // going through the card object.
    const QUuid id = *card->id();
    Expense *lunch = addCardExpense(card, 10, at(2025, 3, 5));
    addCardExpense(card, 1000, at(2025, 4, 2)); // April's, on the next bill
    ASSERT_TRUE(context().save());
    // A card with no figures has no entry, and QHash::value then returns a default CardFigures
    // with both sums 0. The last case relies on this.
    auto figures = [&] { return cardFigures(context()).value(id); };
    // The first reading, taken before any change, gives the later ones something that could be
    // outdated.
    EXPECT_DOUBLE_EQ(figures().spendThisMonth, 10);
    EXPECT_DOUBLE_EQ(figures().billedThisMonth, 1000);

    struct Case
    {
        const char *change;
        std::function<void()> make;
        double spend, billed;
    };
    // The cases add up. The 20 from 26 March, after the close day 25, raises both figures to 30
    // and 1020. Raising lunch from 10 to 15 gives 35, and deleting it leaves 20. When April
    // begins, the 1000 dated 2 April becomes this month's spending, and nothing is billed from May
    // on. That step changes no expense, only the clock.
    const QList<Case> cases{
        {"an expense added", [&] { addCardExpense(card, 20, at(2025, 3, 26)); }, 30, 1020},
        {"an amount edited", [&] { lunch->setAmount(15); }, 35, 1020},
        {"an expense deleted", [&] { context().deleteObject(lunch); }, 20, 1020},
        {"the month turned", [&] { clock.set(at(2025, 4, 1, 0, 0, 1)); }, 1000, 0},
        {"the store read afresh without its expenses",
         [&] {
             ASSERT_TRUE(context().save());
             ASSERT_TRUE(context().batchDelete("Expense"));
             context().reset();
         },
         0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        EXPECT_DOUBLE_EQ(figures().spendThisMonth, c.spend);
        EXPECT_DOUBLE_EQ(figures().billedThisMonth, c.billed);
    }
}

// With the close day 15, the 20 from 15 March is billed in April and the 40 in June, which makes
// 60. The 10 is billed in March and stays out.
TEST_F(CommitmentRulesTest, NextBillHoldsWhatIsBilledFromNextMonthOn)
{
    CreditCard *card = addCard(QStringLiteral("Visa"), 15, 5);
    addCardExpense(card, 10, at(2025, 3, 5));  // billed in March: not
    addCardExpense(card, 20, at(2025, 3, 15)); // on the close day: April
    addCardExpense(card, 40, at(2025, 6, 1));  // billed later: counts
    Expense *unbilled = addCardExpense(card, 80, at(2025, 3, 20));
    // Its date, 20 March, would have put it on April's bill. Without a billed month it must be
    // left out; if the rule fell back on the date, the sum would be 140.
    unbilled->setBilledMonth(std::nullopt);
    EXPECT_DOUBLE_EQ(cardBilledThisMonth(context(), *card), 60);

    // In December the next bill starts in January of the next year.
    clock.set(at(2025, 12, 10, 12));
    addCardExpense(card, 5, at(2025, 12, 3));  // December
    addCardExpense(card, 7, at(2025, 12, 20)); // January 2026
    // The next bill now starts on 1 January 2026. The 7 from 20 December is on it, the 5 from 3
    // December is not, and the amounts billed in April and June are in the past.
    EXPECT_DOUBLE_EQ(cardBilledThisMonth(context(), *card), 7);
}

// A quarterly price is divided by 3 and an annual one by 12. Any other text, such as "weekly",
// "Quarterly" or an empty one, counts as monthly and leaves the price at 120. A price that is not
// a number gives 0.
TEST(SubscriptionRules, MonthlyEquivalentByCycle)
{
    const std::pair<const char *, double> cases[] = {
        {"monthly", 120}, {"quarterly", 40}, {"annual", 10}, {"weekly", 120}, {"Quarterly", 120}, {"", 120},
    };
    for (const auto &[cycle, monthly] : cases)
        EXPECT_DOUBLE_EQ(monthlyEquivalent(120, QString::fromLatin1(cycle)), monthly) << cycle;
    EXPECT_EQ(monthlyEquivalent(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("annual")), 0);
}

// Only the exact text "active" or a missing status counts. "Active" and the empty text are
// inactive, so toggling them gives "active" rather than "paused".
TEST_F(CommitmentRulesTest, TotalCountsActiveSubscriptionsByStatus)
{
    EXPECT_EQ(monthlySubscriptionTotal({}), 0);
    struct Case
    {
        std::optional<QString> status;
        bool active;
    } cases[] = {
        {QStringLiteral("active"), true}, {std::nullopt, true},         {QStringLiteral("paused"), false},
        {QStringLiteral("Active"), false}, {QStringLiteral(""), false},
    };
    QList<Subscription *> all;
    double expected = 0;
    double price = 1;
    for (const Case &c : cases) {
        // The monthly prices are 1, 2, 4, 8 and 16, stored as quarterly prices three times as
        // high. As each price doubles, every choice of subscriptions has its own sum: the expected
        // 3 can only come from the first two.
        Subscription *s = addSubscription(price * 3, QStringLiteral("quarterly"), c.status);
        EXPECT_EQ(isSubscriptionActive(*s), c.active);
        EXPECT_EQ(toggledSubscriptionStatus(*s), c.active ? QStringLiteral("paused") : QStringLiteral("active"));
        if (c.active)
            expected += price;
        all << s;
        price *= 2;
    }
    EXPECT_DOUBLE_EQ(monthlySubscriptionTotal(all), expected);
    addSubscription(12, std::nullopt, std::nullopt);
    // The fetch returns paused subscriptions too, oldest first, so the first one created stays in
    // front.
    EXPECT_EQ(fetchSubscriptions(context()).size(), all.size() + 1);
    EXPECT_EQ(fetchSubscriptions(context()).first(), all.first());
}

// The renewal date becomes the date of the first expense. With the close day 15, a card renewal on
// 20 March is billed in April and one on 10 March in March. Cash and debit drop the card id they
// were given, so their billed month is the month of the renewal.
TEST_F(CommitmentRulesTest, AddingASubscriptionWritesItsFirstExpense)
{
    CreditCard *card = addCard(QStringLiteral("Visa"), 15, 5);
    struct Case
    {
        QString method;
        QDateTime renewal;
        bool keepsCard;
        QDateTime billed;
    } cases[] = {
        {QStringLiteral("creditCard"), at(2025, 3, 20), true, at(2025, 4, 1)},
        {QStringLiteral("creditCard"), at(2025, 3, 10), true, at(2025, 3, 1)},
        {QStringLiteral("cash"), at(2025, 3, 20), false, at(2025, 3, 1)},
        {QStringLiteral("debit"), at(2025, 6, 20), false, at(2025, 6, 1)},
    };
    for (const Case &c : cases) {
        // The namespace must be named, because the fixture has a helper of the same name that
        // would be found first.
        Subscription *s = ledger::addSubscription(
            context(), {QStringLiteral("Stream"), 300, QStringLiteral("quarterly"), c.renewal, c.method, card->id()});
        const QList<Expense *> expenses =
            context().fetch<Expense>([&](const Expense *e) { return e->date() == c.renewal; });
        ASSERT_EQ(expenses.size(), 1) << c.method.toStdString();
        const Expense *e = expenses.first();
        EXPECT_EQ(s->status(), QStringLiteral("active"));
        EXPECT_EQ(s->creditCardID().has_value(), c.keepsCard);
        EXPECT_EQ(e->creditCardID().has_value(), c.keepsCard);
        EXPECT_EQ(e->billedMonth(), c.billed);
        EXPECT_EQ(e->title(), QStringLiteral("Stream"));
        // The expense holds the full quarterly price of 300, not the 100 it comes to per month.
        EXPECT_EQ(e->amount(), 300);
        EXPECT_EQ(e->expenseType(), QStringLiteral("fixed"));
        EXPECT_EQ(e->category(), QStringLiteral("Subscription"));
        EXPECT_EQ(e->notes(), QStringLiteral("Auto-created from subscription"));
        EXPECT_EQ(e->paymentMethod(), c.method);
        // Two cases renew on 20 March and the expense is looked up by date alone. Without this
        // deletion the later one would find two expenses and stop the test.
        context().deleteObject(const_cast<Expense *>(e));
    }
}

// The lookup returns the very object that was inserted. An unknown id and a missing one both give
// null, so callers have to check the result.
TEST_F(CommitmentRulesTest, CardLookupById)
{
    CreditCard *card = addCard(QStringLiteral("Visa"), 15, 5);
    EXPECT_EQ(creditCardWithID(context(), card->id()), card);
    EXPECT_EQ(creditCardWithID(context(), QUuid::createUuid()), nullptr);
    EXPECT_EQ(creditCardWithID(context(), std::nullopt), nullptr);
}

// ---- Holdings ---------------------------------------------------------------

using HoldingRulesTest = LedgerFixture;

// Market types, and a holding with no type, use units and prices: 5 x 20 = 100 invested and 5 x 30
// = 150 now, with the stored 999 ignored. Other types use the invested amount and ignore the
// units.
TEST_F(HoldingRulesTest, InvestedAndCurrentValueByType)
{
    const QDateTime now = Clock::now();
    // 31,557,600 seconds are 365.25 days, the year the rules use. A deposit of 10000 at 7 % bought
    // that long ago is worth exactly 10700; a calendar year would be slightly off.
    const qint64 year = qint64(secondsPerYear);
    struct Case
    {
        const char *label;
        std::optional<QString> type;
        double units, buy, current, invested, rate;
        std::optional<QDateTime> bought;
        double expectInvested, expectValue;
    } cases[] = {
        {"stock", QStringLiteral("stock"), 10, 100, 120, 0, 0, {}, 1000, 1200},
        {"no type is a stock", std::nullopt, 5, 20, 30, 999, 0, {}, 100, 150},
        {"market at price 0", QStringLiteral("crypto"), 3, 10, 0, 0, 0, {}, 30, 0},
        {"deposit one year", QStringLiteral("fixedDeposit"), 0, 0, 0, 10000, 7, now.addSecs(-year), 10000, 10700},
        {"deposit bought now", QStringLiteral("fixedDeposit"), 0, 0, 0, 10000, 7, now, 10000, 10000},
        {"deposit undated", QStringLiteral("fixedDeposit"), 0, 0, 0, 10000, 7, {}, 10000, 10000},
        {"deposit in future", QStringLiteral("fixedDeposit"), 0, 0, 0, 10000, 7, now.addSecs(year), 10000, 10000},
        {"estate no price", QStringLiteral("realEstate"), 4, 0, 0, 500000, 0, {}, 500000, 500000},
        {"estate priced", QStringLiteral("realEstate"), 4, 0, 650000, 500000, 0, {}, 500000, 650000},
        {"unknown type", QStringLiteral("bonds"), 4, 10, 0, 70, 0, {}, 70, 70},
    };
    QList<Investment *> all;
    // The two sums grow along with the cases, so the totals are checked over all types together
    // without a second table: 1,041,200 invested and 1,192,120 in value.
    double invested = 0, value = 0;
    for (const Case &c : cases) {
        Investment *h = addHolding(c.type, c.units, c.buy, c.current, c.invested, c.rate, c.bought);
        EXPECT_NEAR(investedValue(*h), c.expectInvested, 1e-6) << c.label;
        EXPECT_NEAR(currentValue(*h, now), c.expectValue, 1e-6) << c.label;
        all << h;
        invested += c.expectInvested;
        value += c.expectValue;
    }
    EXPECT_NEAR(totalInvested(all), invested, 1e-6);
    EXPECT_NEAR(portfolioValue(all, now), value, 1e-6);
    EXPECT_EQ(totalInvested({}), 0);
    EXPECT_EQ(portfolioValue({}, now), 0);
}

// The return is compounded per year: from 1000 to 1210 in two years is a factor of 1.21, whose
// square root 1.1 gives 10 %. There is no figure below 30 days, for an undated or future purchase,
// or with nothing invested; exactly 30 days is enough.
TEST_F(HoldingRulesTest, AnnualizedReturn)
{
    const QDateTime now = Clock::now();
    const qint64 year = qint64(secondsPerYear);
    const qint64 day = 86400;
    struct Case
    {
        const char *label;
        std::optional<QString> type;
        double units, buy, current, invested, rate;
        std::optional<QDateTime> bought;
        std::optional<double> expected;
    } cases[] = {
        {"1000 to 1210 in two years", QStringLiteral("stock"), 10, 100, 121, 0, 0, now.addSecs(-2 * year), 10.0},
        {"29 days", QStringLiteral("stock"), 10, 100, 121, 0, 0, now.addSecs(-29 * day), std::nullopt},
        {"30 days", QStringLiteral("stock"), 10, 100, 100, 0, 0, now.addSecs(-30 * day), 0.0},
        {"future", QStringLiteral("stock"), 10, 100, 100, 0, 0, now.addSecs(day), std::nullopt},
        {"undated", QStringLiteral("stock"), 10, 100, 100, 0, 0, std::nullopt, std::nullopt},
        {"buy price 0", QStringLiteral("stock"), 10, 0, 100, 0, 0, now.addSecs(-year), std::nullopt},
        {"worth nothing", QStringLiteral("crypto"), 10, 100, 0, 0, 0, now.addSecs(-year), -100.0},
        {"deposit earns its rate", QStringLiteral("fixedDeposit"), 0, 0, 0, 10000, 8, now.addSecs(-year), 8.0},
        {"estate priced", QStringLiteral("realEstate"), 0, 0, 1210, 1000, 0, now.addSecs(-2 * year), 10.0},
        {"estate no price", QStringLiteral("other"), 0, 0, 0, 1000, 0, now.addSecs(-2 * year), 0.0},
    };
    for (const Case &c : cases) {
        Investment *h = addHolding(c.type, c.units, c.buy, c.current, c.invested, c.rate, c.bought);
        const std::optional<double> r = annualizedReturn(*h, now);
        // The holdings page hands the rules the same instant in UTC.
        EXPECT_EQ(annualizedReturn(*h, now.toUTC()), r) << c.label;
        // Stops the test when only one side has a value. After it, `r` and the expected value are
        // both set or both empty, so the check on `r` covers the two dereferences below.
        ASSERT_EQ(r.has_value(), c.expected.has_value()) << c.label;
        if (r) {
            EXPECT_NEAR(*r, *c.expected, 1e-9) << c.label;
        }
    }
    // The deposit's return and its gain read from one value: +8.0 % beside 8.0 % p.a.
    Investment *deposit = addHolding(QStringLiteral("fixedDeposit"), 0, 0, 0, 10000, 8, now.addSecs(-year));
    // The deposit is worth 10800 after one year, so its gain is 800 / 10000 = 8 %.
    EXPECT_EQ(signedPercentText(gainPercent(investedValue(*deposit), currentValue(*deposit, now))),
              QStringLiteral("+8.0%"));
    EXPECT_EQ(oneDecimalText(*annualizedReturn(*deposit, now)), QStringLiteral("8.0"));
}

// Values that round to zero lose their minus sign: -0.04 reads "+0.0%" and -0.01 reads "0.0". A
// value that is not a number also shows as zero.
TEST(HoldingTexts, PercentTextsNeverShowMinusZero)
{
    const std::pair<double, const char *> cases[] = {
        {12.5, "+12.5%"}, {-3.2, "-3.2%"}, {0, "+0.0%"}, {-0.0, "+0.0%"}, {-0.04, "+0.0%"},
        {0.04, "+0.0%"},  {-25, "-25.0%"}, {std::numeric_limits<double>::quiet_NaN(), "+0.0%"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(signedPercentText(value), QString::fromLatin1(text)) << value;
    EXPECT_EQ(oneDecimalText(-0.01), QStringLiteral("0.0"));
    // Nothing invested gives 0, which avoids a division by zero. From 1000 to 750 is -250 / 1000,
    // thus -25.
    EXPECT_EQ(gainPercent(0, 100), 0);
    EXPECT_EQ(gainPercent(1000, 750), -25);
}

// Types match by exact case, as the bill categories do: "Stock" is not "stock" and is named
// "Other". An unknown type gets the ellipsis icon.
TEST(HoldingTexts, TypeIconsAndNames)
{
    EXPECT_EQ(investmentTypeName(QStringLiteral("stock")), QStringLiteral("Stock / ETF"));
    EXPECT_EQ(investmentTypeIcon(QStringLiteral("fixedDeposit")), QStringLiteral("lock.fill"));
    EXPECT_EQ(investmentTypeName(QStringLiteral("Stock")), QStringLiteral("Other"));
    EXPECT_EQ(investmentTypeIcon(QStringLiteral("bonds")), QStringLiteral("ellipsis.circle.fill"));
}

// A missing status counts as active, while the empty text and "sold" do not. The buy dates sit on
// the edges of March: its first instant, its last second and the first instant of April.
TEST_F(HoldingRulesTest, ActiveHoldingsAndTheMonthsBuys)
{
    Investment *active = addHolding(QStringLiteral("stock"), 1, 1, 1, 0, 0, at(2025, 3, 31, 23, 59, 59));
    Investment *unset = addHolding(QStringLiteral("stock"), 1, 1, 1, 0, 0, at(2025, 3, 1), std::nullopt);
    addHolding(QStringLiteral("stock"), 1, 1, 1, 0, 0, at(2025, 3, 2), QStringLiteral(""));
    addHolding(QStringLiteral("stock"), 1, 1, 1, 0, 0, at(2025, 3, 3), QStringLiteral("sold"));
    Investment *nextMonth = addHolding(QStringLiteral("stock"), 1, 1, 1, 0, 0, at(2025, 4, 1));
    Investment *undated = addHolding(QStringLiteral("stock"), 1, 1, 1, 0, 0, std::nullopt);

    EXPECT_TRUE(isActiveHolding(std::nullopt));
    EXPECT_FALSE(isActiveHolding(QStringLiteral("")));
    // Sorted by creation time, newest first, so the undated holding that was added last leads and
    // the buy dates play no part.
    EXPECT_EQ(fetchActiveHoldings(context()), (QList<Investment *>{undated, nextMonth, unset, active}));
    // Here the buy date decides, oldest first: 1 March comes before 31 March, although that
    // holding was created later. The undated holding belongs to no month.
    EXPECT_EQ(fetchHoldingsBoughtIn(context(), at(2025, 3, 1)), (QList<Investment *>{unset, active}));
    EXPECT_EQ(fetchHoldingsBoughtIn(context(), at(2025, 4, 1)), (QList<Investment *>{nextMonth}));

    Investment *december = addHolding(QStringLiteral("stock"), 1, 1, 1, 0, 0, at(2024, 12, 31, 23));
    // One month back from January 2025 must reach December 2024, where this holding was bought an
    // hour before the year ended.
    EXPECT_EQ(fetchHoldingsBoughtIn(context(), addMonths(at(2025, 1, 1), -1)), (QList<Investment *>{december}));
}

// The values are given by position, in the order of NewInvestment's fields: the third number is
// the current price. At 0 it takes the buy price of 100, so the holding starts at 10 x 100 = 1000
// instead of being worth nothing.
TEST_F(HoldingRulesTest, NewHoldingTakesBuyPriceAndKeepsNotesAsTyped)
{
    Investment *h = addInvestment(context(), {QStringLiteral("ACME"), QStringLiteral("stock"), 10, 100, 0,
                                              at(2025, 3, 1), 1000, 0, std::nullopt, QString()});
    EXPECT_EQ(h->currentPrice(), 100);
    EXPECT_EQ(h->status(), QStringLiteral("active"));
    // Empty notes are stored as missing. The single space further down is kept as typed, so the
    // text is not trimmed first.
    EXPECT_FALSE(h->notes());
    EXPECT_DOUBLE_EQ(currentValue(*h, Clock::now()), 1000);
    Investment *spaced = addInvestment(context(), {QStringLiteral("FD"), QStringLiteral("fixedDeposit"), 0, 0, 0,
                                                   at(2025, 3, 1), 5000, 7, at(2026, 3, 1), QStringLiteral(" ")});
    EXPECT_EQ(spaced->notes(), QStringLiteral(" "));
    EXPECT_EQ(spaced->maturityDate(), at(2026, 3, 1));
}

} // namespace
