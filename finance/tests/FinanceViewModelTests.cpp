/*
 * Drives the finance view models the way the pages do and checks what they show, store and
 * announce. The tests run from the lock through the keyed row lists, the monthly allocations and
 * the overview to the first-run sheet. Most put records into the fixture's context, build a view
 * model over it, call the page's actions and then read back figures, rows or balances. Records
 * changed behind a view model's back show up after loadMonth() or loadAll(). Password answers and
 * the read-ahead of a store arrive on the event loop, so those tests must let it run before they
 * look.
 */
#include "calendar/KeyedRowsModel.h"
#include "finance/CashFlowViewModel.h"
#include "finance/FinanceAuthViewModel.h"
#include "finance/FinanceOnboardingModel.h"
#include "finance/OverviewViewModel.h"
#include "finance/ledgers/InvestmentsViewModel.h"
#include "finance/ledgers/LedgerRules.h"
#include "finance/tests/FinanceFixture.h"
#include "model/CashReserve.h"
#include "model/Settings.h"
#include "model/StoreModel.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/auth/OwnerAuthenticator.h"
#include "tests/Patience.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Gives an account's UUID in the form the view models use for a chosen bank. The account must
// already have an id, since the optional is dereferenced unchecked.
QString idText(const BankAccount *a)
{
    return a->id()->toString(QUuid::WithoutBraces);
}

// ---- Lock ------------------------------------------------------------------

class Lock : public ::testing::Test
{
protected:
    FakeOwnerAuthenticator owner;
};

TEST_F(Lock, ThePromptUnlocksWithTheOwnersPasswordOnly)
{
    // The second argument says whether the section is locked at all; with false it starts open.
    FinanceAuthViewModel auth(owner, true);
    EXPECT_TRUE(auth.locked());
    auth.authenticate();
    ASSERT_TRUE(auth.promptOpen());

    auth.submitPassword(QStringLiteral("guess"));
    EXPECT_TRUE(auth.checking());
    EXPECT_TRUE(auth.locked()); // the answer comes later, on the event loop
    // A wrong password closes the prompt, so another try has to begin with authenticate() again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !auth.checking(); }, kPatientMs));
    EXPECT_FALSE(auth.promptOpen());
    EXPECT_TRUE(auth.locked());
    EXPECT_EQ(auth.errorMessage(), QStringLiteral("Authentication failure"));

    auth.authenticate();
    EXPECT_EQ(auth.errorMessage(), QStringLiteral("Authentication failure")); // stays while asking again
    // Typed, the password lies on the heap; once the check has answered it
    // is overwritten there, not merely let go.
    QString typed = QString::fromUtf8("owner");
    // This copy shares its buffer with the typed string, because QString copies on write. It
    // therefore sees the characters being overwritten in place; code that detached before clearing
    // would wipe a buffer of its own and leave "owner" readable here.
    const QString sameCharacters = typed;
    auth.submitPassword(typed);
    QCoreApplication::processEvents();
    EXPECT_FALSE(auth.locked());
    EXPECT_TRUE(auth.isUnlocked());
    EXPECT_FALSE(auth.hasError());
    EXPECT_EQ(owner.attempts, 2);
    // The fake still has the password although the shared buffer is zeroed, so what it recorded
    // must be a copy with characters of its own.
    EXPECT_EQ(owner.lastPassword, QStringLiteral("owner"));
    EXPECT_EQ(sameCharacters.size(), 5);
    EXPECT_TRUE(std::all_of(sameCharacters.cbegin(), sameCharacters.cend(), [](QChar c) { return c.isNull(); }))
        << sameCharacters.toStdString();
}

TEST_F(Lock, CancelledAndUnavailablePromptsLeaveItLockedWithAReason)
{
    FinanceAuthViewModel auth(owner, true);
    auth.authenticate();
    auth.cancelPrompt();
    EXPECT_TRUE(auth.locked());
    EXPECT_FALSE(auth.promptOpen());
    EXPECT_EQ(auth.errorMessage(), QStringLiteral("Authentication was cancelled."));
    // Cancelling closes the prompt without putting any password to the authenticator.
    EXPECT_EQ(owner.attempts, 0);

    // Availability is looked up at each authenticate(), not once at construction: the same view
    // model that could prompt a moment ago now refuses to.
    owner.available = false;
    auth.authenticate();
    EXPECT_FALSE(auth.promptOpen());
    EXPECT_EQ(auth.errorMessage(), QStringLiteral("Authentication not available."));
    // A reason given by the authenticator takes the place of the general message.
    owner.unavailableError = QStringLiteral("No password is set for this account.");
    auth.authenticate();
    EXPECT_EQ(auth.errorMessage(), owner.unavailableError);
    EXPECT_TRUE(auth.locked());
}

TEST_F(Lock, WithTheLockOffNothingIsAskedAndAnswersForAGoneSectionAreDropped)
{
    FinanceAuthViewModel open(owner, false);
    EXPECT_FALSE(open.locked());

    auto auth = std::make_unique<FinanceAuthViewModel>(owner, true);
    auth->authenticate();
    auth->submitPassword(QStringLiteral("owner"));
    auth.reset(); // the section was left before the answer came
    QCoreApplication::processEvents(); // must not touch the deleted model
    // The check itself was made; only its answer had nobody left to go to.
    EXPECT_EQ(owner.attempts, 1);
}

// ---- Rows ------------------------------------------------------------------

QList<QVariantMap> rowsOf(const QStringList &keys, const QString &value = QStringLiteral("x"))
{
    QList<QVariantMap> rows;
    for (const QString &k : keys)
        rows.append({{QStringLiteral("key"), k}, {QStringLiteral("value"), value + k}});
    return rows;
}

// The allocations page lists a month of thousands of entries: a new month
// arrives as a few runs of rows rather than thousands of changes, one added
// entry touches one row, and rows that stay (so their delegates do) change
// in place.
TEST(FinanceRows, ANewListArrivesInRunsAndSharedRowsChangeInPlace)
{
    struct Case
    {
        const char *name;
        QStringList before, after;
        // These count signals, that is runs of neighbouring rows, not single rows. In the last
        // case a and b leave as one run and c as another, because top2 stays between them: two
        // removals, and likewise two insertions.
        int removals, insertions;
    } cases[] = {
        {"one added in the middle", {"a", "b", "d"}, {"a", "b", "c", "d"}, 0, 1},
        {"one removed", {"a", "b", "c", "d"}, {"a", "c", "d"}, 1, 0},
        {"a new month", {"a", "b"}, {"c", "d", "e"}, 1, 1},
        {"same keys", {"a", "b"}, {"a", "b"}, 0, 0},
        {"from nothing", {}, {"a"}, 0, 1},
        {"a new month under the same card tops", {"top1", "a", "b", "top2", "c"}, {"top1", "x", "y", "top2", "z"}, 2, 2},
    };
    for (const Case &c : cases) {
        KeyedRowsModel model({"key", "value"});
        model.setRows(rowsOf(c.before));
        // The spies are set up after the first fill, so its insertions are not counted.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setRows(rowsOf(c.after, QStringLiteral("y")));
        EXPECT_EQ(removed.size(), c.removals) << c.name;
        EXPECT_EQ(inserted.size(), c.insertions) << c.name;
        EXPECT_EQ(model.rows(), rowsOf(c.after, QStringLiteral("y"))) << c.name;
        // With the same keys the new prefix still alters each value, so two rows give two
        // dataChanged signals and nothing is inserted or removed.
        if (c.before == c.after) {
            EXPECT_EQ(changed.size(), c.after.size()) << c.name;
        }
    }
}

// ---- Monthly allocations ----------------------------------------------------

class Allocations : public FinanceFixture
{
protected:
    // Builds the values an expense form hands over, dated 4 March 2025. A null account becomes an
    // empty bankAccountID, which leaves every balance alone; otherwise storing the expense debits
    // that account.
    QVariantMap expense(double amount, const BankAccount *account, const QString &type = QStringLiteral("fixed"))
    {
        return {{QStringLiteral("title"), QStringLiteral("Rent")},
                {QStringLiteral("amount"), amount},
                {QStringLiteral("date"), at(2025, 3, 4)},
                {QStringLiteral("expenseType"), type},
                {QStringLiteral("paymentMethod"), QStringLiteral("debit")},
                {QStringLiteral("cardID"), QString()},
                {QStringLiteral("category"), QString()},
                {QStringLiteral("notes"), QString()},
                {QStringLiteral("bankAccountID"), account ? idText(account) : QString()},
                {QStringLiteral("goalID"), QString()}};
    }
    AnalyticsRecorder recorder;
};

TEST_F(Allocations, AmountBucketsAtTheirEdges)
{
    CashFlowViewModel vm(&context());
    // Each bucket includes its lower edge and excludes its upper one: 49.99 is still 10_to_50,
    // while 50 is already 50_to_200.
    const struct
    {
        double amount;
        const char *bucket;
    } cases[] = {{9.99, "under_10"},      {10, "10_to_50"},        {49.99, "10_to_50"}, {50, "50_to_200"},
                 {199.99, "50_to_200"},   {200, "200_to_1000"},    {999.99, "200_to_1000"}, {1000, "1000_plus"}};
    for (const auto &c : cases)
        vm.insertExpense(expense(c.amount, nullptr));
    const auto events = recorder.events(QStringLiteral("expense_added"));
    // Events come back in the order of the insertions, so event i belongs to case i. The size has
    // to match before the loop may index into the list.
    ASSERT_EQ(events.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(events[qsizetype(i)].parameters.value(QStringLiteral("amount_range")), QLatin1String(cases[i].bucket))
            << cases[i].amount;
}

TEST_F(Allocations, InlineIncomeCreditsTheChosenAccountOnceItParsesAboveZero)
{
    BankAccount *a = addAccount(QStringLiteral("A"), 1000);
    BankAccount *b = addAccount(QStringLiteral("B"), 200);
    CashFlowViewModel vm(&context());
    EXPECT_FALSE(vm.hasIncomes());
    vm.preselectIncomeAccount(); // the empty month shows the entry at once
    EXPECT_EQ(vm.inlineBankID(), idText(a));

    // The first three are not amounts as typed; "0" and "-5" are, but income must be above zero. A
    // refusal stores nothing and leaves the text in the field.
    for (const char *refused : {"", "abc", " 100", "0", "-5"}) {
        vm.setInlineAmountText(QString::fromLatin1(refused));
        EXPECT_FALSE(vm.insertInlineIncome()) << refused;
    }
    EXPECT_EQ(vm.inlineAmountText(), QStringLiteral("-5")); // kept for correcting
    vm.setInlineBankID(idText(b));
    vm.setInlineAmountText(QStringLiteral("500"));
    EXPECT_TRUE(vm.insertInlineIncome());
    EXPECT_EQ(b->balance(), 700);
    EXPECT_EQ(a->balance(), 1000);
    EXPECT_TRUE(vm.inlineAmountText().isEmpty());
    EXPECT_FALSE(vm.inlineEntryOpen());
    ASSERT_EQ(vm.incomes().size(), 1);
    EXPECT_EQ(vm.incomes().at(0).value(QStringLiteral("amountText")), QStringLiteral("₹500.00"));
    // Inline income has no date field: it is dated to the first of the selected month, at
    // midnight.
    EXPECT_EQ(vm.month().incomes.front()->date(), at(2025, 3, 1, 0));
    // One event for six attempts: the five refusals announced nothing.
    EXPECT_EQ(recorder.eventNames(), QStringList{QStringLiteral("income_added")});

    vm.openInlineIncomeEntry();
    // Opening the entry again picks the first account anew and does not remember that B was used
    // last.
    EXPECT_EQ(vm.inlineBankID(), idText(a));
    vm.setInlineBankID(QString()); // "None"
    vm.setInlineAmountText(QStringLiteral("250"));
    EXPECT_TRUE(vm.insertInlineIncome());
    // Without an account the 250 counts as income but reaches no balance: 1000 + 700 stays 1700,
    // while the month's income grows to 500 + 250 = 750.
    EXPECT_EQ(a->balance() + b->balance(), 1700);
    EXPECT_EQ(vm.totalIncome(), 750);
}

// The page's whole road: income in, a fixed and a dynamic expense out,
// edits and deletions; the account ends exactly where it began.
TEST_F(Allocations, EveryWriteKeepsTheBalanceInStep)
{
    BankAccount *a = addAccount(QStringLiteral("A"), 1000);
    BankAccount *b = addAccount(QStringLiteral("B"), 0);
    CashFlowViewModel vm(&context());
    vm.openInlineIncomeEntry();
    vm.setInlineAmountText(QStringLiteral("1200.5"));
    vm.insertInlineIncome();
    // All the amounts here are multiples of a quarter, which a double holds exactly, so the
    // balances can be compared with EXPECT_EQ.
    EXPECT_EQ(a->balance(), 2200.5);

    vm.insertExpense(expense(120, a));
    vm.insertExpense(expense(30.25, a, QStringLiteral("dynamic")));
    EXPECT_EQ(a->balance(), 2050.25);
    ASSERT_EQ(vm.fixedExpenses().size(), 1);
    ASSERT_EQ(vm.dynamicExpenses().size(), 1);
    // Only the fixed expense reduces what is left to allocate: 1200.50 - 120 = 1080.50. The
    // dynamic one is then measured against that remainder.
    EXPECT_EQ(vm.allocationStatusText(), QStringLiteral("₹1,080.50 remaining to allocate"));
    EXPECT_EQ(vm.spendingLineText(), QStringLiteral("₹30.25 spent of ₹1,080.50 available"));

    // The key names the record, not its values, so it stays good through the edits below and for
    // the deletion at the end.
    const QString fixedKey = vm.fixedExpenses().at(0).value(QStringLiteral("key")).toString();
    vm.updateExpense(fixedKey, expense(150, a));
    // An edit first undoes the old amount and then applies the new one: 2050.25 + 120 - 150 =
    // 2020.25.
    EXPECT_EQ(a->balance(), 2020.25);
    // Moving the expense to another account pays the full 150 back to A and takes it from B, which
    // may go below zero.
    vm.updateExpense(fixedKey, expense(150, b));
    EXPECT_EQ(a->balance(), 2170.25);
    EXPECT_EQ(b->balance(), -150);

    const QString incomeKey = vm.incomes().at(0).value(QStringLiteral("key")).toString();
    QVariantMap income = vm.incomeValues(incomeKey);
    income[QStringLiteral("amount")] = 800.0;
    vm.updateIncome(incomeKey, income);
    // Lowering the income from 1200.50 to 800 takes the difference of 400.50 back out: 2170.25 -
    // 400.50 = 1769.75.
    EXPECT_EQ(a->balance(), 1769.75);

    vm.deleteExpense(vm.dynamicExpenses().at(0).value(QStringLiteral("key")).toString());
    vm.deleteExpense(fixedKey);
    vm.deleteIncome(incomeKey);
    // The deletions return 30.25 to A and 150 to B, then take the 800 of income out of A: 1769.75
    // + 30.25 - 800 = 1000.
    EXPECT_EQ(a->balance(), 1000);
    EXPECT_EQ(b->balance(), 0);
    EXPECT_FALSE(vm.hasIncomes());
    EXPECT_EQ(recorder.events(QStringLiteral("expense_added")).size(), 2); // edits send nothing
}

TEST_F(Allocations, MonthsPageAcrossTheYearAndTheDonutSharesTheIncome)
{
    // The clock has to be set before the view model is built, because the page opens on the
    // current month.
    clock.set(at(2024, 12, 15));
    addIncome(1000, at(2024, 12, 1, 0));
    addExpense(400, at(2024, 12, 3), QStringLiteral("fixed"));
    addExpense(5, at(2025, 1, 2), QStringLiteral("dynamic"));
    CashFlowViewModel vm(&context());
    EXPECT_EQ(vm.monthTitle(), QStringLiteral("December 2024"));
    // The 400 of fixed spending and the 600 left of the 1000 income make the two slices. The
    // expense of January takes no part.
    const QVariantList slices = vm.slices();
    ASSERT_EQ(slices.size(), 2);
    EXPECT_EQ(slices[1].toMap().value(QStringLiteral("label")), QStringLiteral("Remaining"));
    EXPECT_EQ(slices[1].toMap().value(QStringLiteral("value")).toDouble(), 600);

    vm.nextMonth();
    EXPECT_EQ(vm.selectedMonth(), at(2025, 1, 1, 0));
    EXPECT_EQ(vm.monthTitle(), QStringLiteral("January 2025"));
    EXPECT_EQ(vm.totalDynamic(), 5);
    EXPECT_TRUE(vm.slices().isEmpty()); // no income, no allocation: the plain ring
    vm.previousMonth();
    // Two steps back from January cross the turn of the year once more and reach November 2024.
    vm.previousMonth();
    EXPECT_EQ(vm.selectedMonth(), at(2024, 11, 1, 0));
}

// The page below the month bar, row by row: each card in order, each
// record's row reading what the record holds, as the shown rows do.
TEST_F(Allocations, PageRowsAreTheMonthsCardsInOrder)
{
    CashFlowViewModel vm(&context());
    CashFlowRowsModel *rows = vm.pageRows();
    auto keysOf = [rows] {
        QStringList keys;
        for (int i = 0; i < rows->count(); ++i)
            keys << rows->key(i);
        return keys;
    };
    // Writes two characters per row: a bracket where the row opens or closes its card, a dot where
    // it does not. A card of two rows reads "(..)" and one of three "(....)".
    auto edgesOf = [rows] {
        QString edges;
        for (int i = 0; i < rows->count(); ++i) {
            const QVariantMap row = rows->get(i);
            edges += row.value(QStringLiteral("first")).toBool() ? u'(' : u'.';
            edges += row.value(QStringLiteral("last")).toBool() ? u')' : u'.';
        }
        return edges;
    };
    // A month without income: its card asks for one, and nothing else shows.
    EXPECT_EQ(keysOf(), (QStringList{QStringLiteral("incomeTop"), QStringLiteral("incomeEntry")}));
    EXPECT_EQ(edgesOf(), QStringLiteral("(..)"));

    Income *salary = addIncome(1000, at(2025, 3, 2));
    Expense *rent = addExpense(400, at(2025, 3, 3), QStringLiteral("fixed"));
    rent->setTitle(QStringLiteral("Rent"));
    Expense *gym = addExpense(50.5, at(2025, 3, 5), QStringLiteral("fixed"));
    gym->setTitle(std::nullopt);
    Expense *lunch = addExpense(12.25, at(2025, 3, 7), QStringLiteral("dynamic"));
    lunch->setCategory(QStringLiteral("Food"));
    // Dated in April, this one must not appear among March's rows.
    addExpense(9, at(2025, 4, 1), QStringLiteral("dynamic"));
    // The records were added behind the view model's back, so the month has to be read again.
    vm.loadMonth();
    // A row's key is its card's prefix followed by the record's object id. The prefix keeps keys
    // apart between cards; the view model's own calls take the bare id.
    const auto id = [](const Record *r) { return QString::number(r->objectId()); };
    EXPECT_EQ(keysOf(), (QStringList{QStringLiteral("incomeTop"), QStringLiteral("income") + id(salary),
                                     QStringLiteral("allocationTop"), QStringLiteral("allocation") + id(rent),
                                     QStringLiteral("allocation") + id(gym), QStringLiteral("dynamicTop"),
                                     QStringLiteral("dynamic") + id(lunch)}));
    EXPECT_EQ(edgesOf(), QStringLiteral("(..)(....)(..)"));

    // A record's row reads as the page's shown rows do; a card's top row
    // has no record fields at all.
    const auto expectSame = [&](int row, const QVariantMap &shown, const QStringList &fields) {
        const QVariantMap read = rows->get(row);
        for (const QString &field : fields)
            EXPECT_EQ(read.value(field), shown.value(field)) << row << " " << field.toStdString();
        // The shown row carries the bare id and the page row the prefixed one, so only the ending
        // can agree.
        EXPECT_EQ(read.value(QStringLiteral("key")).toString().endsWith(shown.value(QStringLiteral("key")).toString()),
                  true);
    };
    const QStringList texts{QStringLiteral("title"), QStringLiteral("amountText")};
    expectSame(1, vm.incomes().at(0), texts + QStringList{QStringLiteral("dateText")});
    expectSame(3, vm.fixedExpenses().at(0), texts + QStringList{QStringLiteral("color")});
    expectSame(4, vm.fixedExpenses().at(1), texts + QStringList{QStringLiteral("color")});
    expectSame(6, vm.dynamicExpenses().at(0), texts + QStringList{QStringLiteral("dateText"), QStringLiteral("category")});
    EXPECT_EQ(rows->get(4).value(QStringLiteral("title")), QStringLiteral("Untitled"));
    EXPECT_EQ(rows->get(4).value(QStringLiteral("amountText")), QStringLiteral("₹50.50"));
    EXPECT_NE(rows->get(3).value(QStringLiteral("color")), rows->get(4).value(QStringLiteral("color")));
    EXPECT_EQ(rows->get(6).value(QStringLiteral("category")), QStringLiteral("Food"));
    EXPECT_FALSE(rows->get(6).value(QStringLiteral("dateText")).toString().isEmpty());
    // Rows 0, 2 and 5 are the top rows of the three cards. The field names come out in
    // alphabetical order because a QVariantMap is sorted by key.
    for (int top : {0, 2, 5})
        EXPECT_EQ(rows->get(top).keys(), (QStringList{QStringLiteral("first"), QStringLiteral("key"),
                                                      QStringLiteral("kind"), QStringLiteral("last")}))
            << top;

    // Income without spending: the spending card says so.
    vm.deleteExpense(id(lunch));
    EXPECT_EQ(keysOf().mid(5), (QStringList{QStringLiteral("dynamicTop"), QStringLiteral("dynamicEmpty")}));
    // At two characters per row, position 10 is where row 5, the top of the spending card, begins.
    EXPECT_EQ(edgesOf().mid(10), QStringLiteral("(..)"));
}

// An edit changes the rows it touches and no other: every other row keeps
// its place (and its delegate, with its hover and focus), and typing into
// the income entry changes no row at all.
TEST_F(Allocations, RowsStayAcrossEditsAndOnlyTheTouchedOnesChange)
{
    BankAccount *account = addAccount(QStringLiteral("A"), 1000);
    addIncome(1000, at(2025, 3, 2));
    QList<Expense *> spent;
    for (int day = 3; day <= 8; ++day)
        spent << addExpense(day, at(2025, 3, day), QStringLiteral("dynamic"));
    addExpense(400, at(2025, 3, 3), QStringLiteral("fixed"));
    CashFlowViewModel vm(&context());
    CashFlowRowsModel *rows = vm.pageRows();
    // Checks the model's signals against its contents throughout the test and aborts at the first
    // contradiction, such as a row count that changes without an insertion being announced.
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(rows, &QAbstractItemModel::rowsMoved);
    QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
    auto clearSpies = [&] {
        for (QSignalSpy *spy : {&inserted, &removed, &moved, &resets, &changed})
            spy->clear();
    };
    const auto key = [](const Expense *e) { return QString::number(e->objectId()); };
    const int count = rows->count();
    // Qt moves a persistent index along with its row and invalidates it when the row is removed or
    // the model is reset. An index still valid at the end thus proves that the row was kept, not
    // taken out and put back with the same key.
    QList<QPersistentModelIndex> kept;
    for (int i = 0; i < count; ++i)
        kept << QPersistentModelIndex(rows->index(i));
    QStringList keysBefore;
    for (int i = 0; i < count; ++i)
        keysBefore << rows->key(i);

    // Typing into the entry once it is open.
    vm.openInlineIncomeEntry();
    EXPECT_EQ(inserted.count(), 1);
    const int entry = rows->indexOf(QStringLiteral("incomeEntry"));
    // The entry comes after the card's top row and its one income, hence row 2.
    EXPECT_EQ(entry, 2);
    clearSpies();
    vm.setInlineAmountText(QStringLiteral("1"));
    vm.setInlineAmountText(QStringLiteral("12"));
    vm.setInlineBankID(idText(account));
    for (QSignalSpy *spy : {&inserted, &removed, &moved, &resets, &changed})
        EXPECT_EQ(spy->count(), 0);
    vm.setInlineAmountText(QString());
    vm.insertInlineIncome(); // refused: the entry stays open
    EXPECT_EQ(rows->indexOf(QStringLiteral("incomeEntry")), entry);
    // Stored: the income takes a row and the entry closes.
    vm.setInlineAmountText(QStringLiteral("50"));
    ASSERT_TRUE(vm.insertInlineIncome());
    EXPECT_EQ(rows->indexOf(QStringLiteral("incomeEntry")), -1);
    // The new income is dated 1 March and the existing one 2 March, so the new one comes first, in
    // row 1.
    EXPECT_EQ(rows->indexOf(QStringLiteral("income") + QString::number(vm.month().incomes.front()->objectId())), 1);
    // With the entry gone, the older income in row 2 closes the card again.
    EXPECT_EQ(rows->get(2).value(QStringLiteral("last")), true);

    // A new title: the row stays where it was and reads the new one.
    clearSpies();
    const int third = rows->indexOf(QStringLiteral("dynamic") + key(spent[2]));
    // The edit starts from the record's present values and changes one of them, so the date, which
    // decides the row's place, is unchanged.
    QVariantMap values = vm.expenseValues(key(spent[2]));
    values[QStringLiteral("title")] = QStringLiteral("Dinner");
    vm.updateExpense(key(spent[2]), values);
    EXPECT_EQ(inserted.count() + removed.count() + moved.count() + resets.count(), 0);
    EXPECT_EQ(rows->indexOf(QStringLiteral("dynamic") + key(spent[2])), third);
    EXPECT_EQ(rows->get(third).value(QStringLiteral("title")), QStringLiteral("Dinner"));
    ASSERT_FALSE(changed.isEmpty());
    // Tells whether a dataChanged signal included the row. Its first two arguments are the top and
    // bottom index of the range, both inclusive.
    const auto covers = [&](int row) {
        return std::any_of(changed.cbegin(), changed.cend(), [row](const QList<QVariant> &args) {
            return args.at(0).toModelIndex().row() <= row && row <= args.at(1).toModelIndex().row();
        });
    };
    EXPECT_TRUE(covers(third));

    // A later day: the row moves below the others, and only it moves.
    clearSpies();
    values = vm.expenseValues(key(spent[0]));
    values[QStringLiteral("date")] = at(2025, 3, 20);
    vm.updateExpense(key(spent[0]), values);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(inserted.count() + removed.count() + resets.count(), 0);
    // The other expenses end on 8 March, so the 20th sorts last, and the spending card is the last
    // on the page.
    EXPECT_EQ(rows->indexOf(QStringLiteral("dynamic") + key(spent[0])), rows->count() - 1);

    // A deletion takes out its row alone; an insertion adds its own.
    clearSpies();
    vm.deleteExpense(key(spent[4]));
    ASSERT_EQ(removed.count(), 1);
    // The signal's second and third arguments are the first and last row removed; being equal,
    // they mean a single row.
    EXPECT_EQ(removed.at(0).at(1), removed.at(0).at(2));
    EXPECT_EQ(inserted.count() + moved.count() + resets.count(), 0);
    QVariantMap more = expense(7, account, QStringLiteral("dynamic"));
    vm.insertExpense(more);
    EXPECT_EQ(inserted.count(), 1);
    // The count is still the one from the deletion, so the insertion removed nothing.
    EXPECT_EQ(removed.count(), 1);

    // Every row but the deleted one kept its index; the moved one moved.
    for (int i = 0; i < count; ++i) {
        const bool deleted = keysBefore[i] == QStringLiteral("dynamic") + key(spent[4]);
        EXPECT_EQ(kept[i].isValid(), !deleted) << keysBefore[i].toStdString();
        if (!deleted) {
            EXPECT_EQ(rows->key(kept[i].row()), keysBefore[i]);
        }
    }

    // Another month swaps the records' rows and keeps the cards' top rows.
    clearSpies();
    vm.nextMonth();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_TRUE(kept[0].isValid());
    EXPECT_EQ(rows->key(kept[0].row()), QStringLiteral("incomeTop"));
    // April has no records, which leaves the income card's top row and its entry.
    EXPECT_EQ(rows->count(), 2);
}

// ---- Overview ---------------------------------------------------------------

using OverviewPage = FinanceFixture;

TEST_F(OverviewPage, NetWorthThisMonthAndSpendable)
{
    addAccount(QStringLiteral("A"), 1000);
    BankAccount *b = addAccount(QStringLiteral("B"), 2500);
    Investment *held = addInvestment(QStringLiteral("realEstate"), 4000);
    // A current price of 0 does not make the holding worthless: it goes on counting with 4000.
    held->setCurrentPrice(0);
    // Bought by card on 28 March but billed in April, this counts as a pending bill against net
    // worth and not as spending of March.
    addExpense(300, at(2025, 3, 28), QStringLiteral("fixed"), at(2025, 4, 1, 0), QUuid::createUuid());
    auto *reserve = context().insert<CashReserve>();
    // The reserve is set absurdly high so that any figure that included it would be plainly wrong.
    reserve->setAmount(99999);
    addIncome(5000, at(2025, 3, 2));
    addExpense(3000, at(2025, 3, 3), QStringLiteral("fixed"));
    Expense *dynamic = addExpense(2500, at(2025, 3, 4), QStringLiteral("dynamic"));

    OverviewViewModel vm(&context());
    // Accounts 3500 plus the holding 4000 minus the pending bill 300 give 7200.
    EXPECT_EQ(vm.netWorth(), 7200);
    EXPECT_EQ(vm.netWorthText(), QStringLiteral("₹7,200"));
    // Income 5000 less fixed 3000 and dynamic 2500 gives -500. Spendable leaves the dynamic part
    // out: 5000 - 3000 = 2000.
    EXPECT_EQ(vm.thisMonthNetText(), QStringLiteral("-₹500"));
    EXPECT_EQ(vm.spendableText(), QStringLiteral("₹2,000"));
    dynamic->setAmount(2000);
    vm.loadAll();
    EXPECT_EQ(vm.thisMonthNet(), 0);

    // The account is named here by its object id, whereas the bankAccountID of a form holds its
    // UUID. Raising B from 2500 to 3000 lifts net worth from 7200 to 7700.
    vm.updateBankAccount(QString::number(b->objectId()), QStringLiteral("B"), 3000);
    EXPECT_EQ(vm.netWorth(), 7700);
    vm.deleteBankAccount(QString::number(b->objectId()));
    EXPECT_EQ(vm.bankAccounts()->count(), 1);
    EXPECT_EQ(vm.totalBankBalance(), 1000);
}

// The overview's net worth and the investments page agree on a deposit
// bought in the future: it is worth what was put in on both.
TEST_F(OverviewPage, NetWorthAndThePortfolioValueHoldingsAlike)
{
    addAccount(QStringLiteral("A"), 1000);
    Investment *deposit = addInvestment(QStringLiteral("fixedDeposit"), 10000);
    deposit->setInterestRate(7);
    // The purchase lies one year ahead. Interest counted over that negative time would push the
    // value below the 10000 put in.
    deposit->setBuyDate(Clock::now().addSecs(qint64(ledger::secondsPerYear)));
    Investment *stock = addInvestment(QStringLiteral("stock"), 0);
    stock->setUnits(4);
    stock->setCurrentPrice(250);

    OverviewViewModel overview(&context());
    InvestmentsViewModel investments(&context());
    // The deposit counts 10000 and the stock 4 × 250 = 1000; the account's 1000 then brings net
    // worth to 12000.
    EXPECT_EQ(overview.totalInvestmentValue(), 11000);
    EXPECT_EQ(investments.portfolioValue(), overview.totalInvestmentValue());
    EXPECT_EQ(overview.netWorth(), 12000);
}

// Opened on a store whose expenses wait for their first use, the overview
// shows its figures without reading them, then reads them behind the page;
// once read they give the same figures.
TEST_F(OverviewPage, AnUnreadStoreIsShownAtOnceAndReadBehindThePage)
{
    // Declared first so that it is destroyed last: the folder must outlive the context that has
    // the store open, and the context must outlive the view model.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite"));
    {
        SqliteStore::Options options;
        options.path = path;
        auto writer = std::move(openObjectStore(storeModel(), options).context);
        auto *income = writer->insert<Income>();
        income->setAmount(1200.5);
        income->setDate(at(2025, 3, 3));
        for (int i = 0; i < 40; ++i) {
            auto *e = writer->insert<Expense>();
            // Multiples of 0.1 are mostly inexact in binary, so their sum can depend on how it is
            // formed. The comparisons below are exact and need both ways of getting a figure to
            // agree to the last bit.
            e->setAmount(0.1 * i);
            e->setDate(at(2025, 3, 1 + i % 28));
            e->setExpenseType(i % 2 ? QStringLiteral("fixed") : QStringLiteral("dynamic"));
            e->setBilledMonth(at(2025, i % 5 ? 3 : 4, 1, 0));
            // Every fifth expense, i = 0, 5, up to 35, is a card purchase billed in April.
            // Together they come to about 14, which gives the pending bills something to show.
            if (i % 5 == 0)
                e->setCreditCardID(QUuid::createUuid());
        }
        ASSERT_TRUE(writer->save());
    }
    SqliteStore::Options options;
    options.path = path;
    auto ctx = std::move(openObjectStore(storeModel(), options).context);
    OverviewViewModel vm(ctx.get());
    // The figures are copied before the event loop runs, so they date from the time before the
    // read-ahead could deliver anything.
    const double net = vm.thisMonthNet();
    const double spendable = vm.spendable();
    const double pending = vm.pendingCCBills();
    const QList<MonthlyFlowPoint> flow = vm.flowPoints();
    EXPECT_NE(net, 0);
    EXPECT_NE(pending, 0);
    // Had any of the figures above needed the expense objects, the whole entity would be loaded by
    // now.
    EXPECT_FALSE(ctx->isLoaded(Expense::entityDescription()));
    EXPECT_TRUE(ctx->isReadingAhead());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctx->isLoaded(Expense::entityDescription()); }, kPatientMs));
    // Works the figures out again, this time with the expenses in memory.
    vm.loadAll();
    EXPECT_EQ(vm.thisMonthNet(), net);
    EXPECT_EQ(vm.spendable(), spendable);
    EXPECT_EQ(vm.pendingCCBills(), pending);
    ASSERT_EQ(vm.flowPoints().size(), flow.size());
    for (qsizetype m = 0; m < flow.size(); ++m) {
        EXPECT_EQ(vm.flowPoints()[m].income, flow[m].income) << m;
        EXPECT_EQ(vm.flowPoints()[m].spend, flow[m].spend) << m;
    }
    EXPECT_FALSE(ctx->isReadingAhead());
}

TEST_F(OverviewPage, QuickEntriesTouchNoBalance)
{
    AnalyticsRecorder recorder;
    BankAccount *a = addAccount(QStringLiteral("A"), 1000);
    OverviewViewModel vm(&context());
    vm.insertExpense({{QStringLiteral("title"), QStringLiteral("Lunch")},
                      {QStringLiteral("amount"), 40.0},
                      {QStringLiteral("date"), at(2025, 3, 9)},
                      {QStringLiteral("expenseType"), QStringLiteral("dynamic")},
                      {QStringLiteral("paymentMethod"), QStringLiteral("cash")},
                      {QStringLiteral("bankAccountID"), idText(a)},
                      {QStringLiteral("notes"), QStringLiteral(" ")}});
    // The entry names account A and still leaves it alone, unlike an expense stored from the
    // allocations page, which debits its account.
    EXPECT_EQ(a->balance(), 1000);
    EXPECT_EQ(vm.thisMonthDynamic(), 40);
    vm.insertIncome({{QStringLiteral("title"), QStringLiteral("Gift")},
                     {QStringLiteral("amount"), 60.0},
                     {QStringLiteral("date"), at(2025, 1, 9)},
                     {QStringLiteral("paymentMethod"), QStringLiteral("cash")},
                     {QStringLiteral("notes"), QString()}});
    EXPECT_EQ(vm.thisMonthIncome(), 0);
    // With one point per month and March as the current one, index 3 being January means that the
    // series starts in October 2024.
    EXPECT_EQ(vm.flowPoints()[3].income, 60);
    vm.insertInvestment({{QStringLiteral("name"), QStringLiteral("Index")},
                         {QStringLiteral("investmentType"), QStringLiteral("stock")},
                         {QStringLiteral("units"), 2.0},
                         {QStringLiteral("buyPrice"), 50.0},
                         {QStringLiteral("currentPrice"), 0.0}});
    // A current price of 0 falls back to the buy price: 2 × 50 = 100.
    EXPECT_EQ(vm.totalInvestmentValue(), 100);
    EXPECT_EQ(a->balance(), 1000);
    // Entries made from the overview send no analytics events, while those of the allocations page
    // do.
    EXPECT_TRUE(recorder.events().isEmpty());
}

// ---- First-run sheet ---------------------------------------------------------

using FirstRun = FinanceFixture;

TEST_F(FirstRun, StepsStoreTheReserveAndCardsThenMarkTheSetUpDone)
{
    FinanceOnboardingModel sheet(&context());
    sheet.setCashReserveText(QStringLiteral(" 500"));
    sheet.next();
    // An amount that does not parse does not hold the sheet back: it moves on and stores no
    // reserve.
    EXPECT_EQ(sheet.step(), 1);
    EXPECT_EQ(context().count<CashReserve>(), 0);

    FinanceOnboardingModel again(&context());
    again.setCashReserveText(QStringLiteral("50000"));
    again.next();
    ASSERT_EQ(context().count<CashReserve>(), 1);
    EXPECT_EQ(context().fetch<CashReserve>().front()->amount(), 50000);

    EXPECT_FALSE(again.canAddCard());
    // A single space is enough of a name, since names are taken as typed and not trimmed.
    again.setCardName(QStringLiteral(" "));
    EXPECT_TRUE(again.canAddCard());
    again.setStatementCloseDay(10);
    again.setPaymentDueDay(30);
    again.addCard();
    // Adding a card stays on the same step and puts the fields back to their defaults, 25 and 15,
    // ready for another card.
    EXPECT_EQ(again.step(), 1);
    EXPECT_TRUE(again.cardName().isEmpty());
    EXPECT_EQ(again.statementCloseDay(), 25);
    EXPECT_EQ(again.paymentDueDay(), 15);
    ASSERT_EQ(context().count<CreditCard>(), 1);
    // The day 30 was limited to 28 when the card was stored.
    EXPECT_EQ(context().fetch<CreditCard>().front()->paymentDueDay(), 28);

    again.setCardName(QStringLiteral("Typed, not added"));
    // Going on does not add the card being typed; only addCard() stores one.
    again.next();
    EXPECT_EQ(again.step(), 2);
    EXPECT_EQ(context().count<CreditCard>(), 1);
    // Reaching the last step is not enough: the set-up counts as done only after
    // finishFinanceSetup().
    EXPECT_FALSE(Settings().financeOnboardingComplete());
    again.finishFinanceSetup();
    EXPECT_TRUE(Settings().financeOnboardingComplete());
}

} // namespace
