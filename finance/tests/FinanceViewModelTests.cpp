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
#include "platform/analytics/AnalyticsService.h"
#include "platform/auth/OwnerAuthenticator.h"
#include "tests/Patience.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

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
    FinanceAuthViewModel auth(owner, true);
    EXPECT_TRUE(auth.locked());
    auth.authenticate();
    ASSERT_TRUE(auth.promptOpen());

    auth.submitPassword(QStringLiteral("guess"));
    EXPECT_TRUE(auth.checking());
    EXPECT_TRUE(auth.locked()); // the answer comes later, on the event loop
    ASSERT_TRUE(QTest::qWaitFor([&] { return !auth.checking(); }, kPatientMs));
    EXPECT_FALSE(auth.promptOpen());
    EXPECT_TRUE(auth.locked());
    EXPECT_EQ(auth.errorMessage(), QStringLiteral("Authentication failure"));

    auth.authenticate();
    EXPECT_EQ(auth.errorMessage(), QStringLiteral("Authentication failure")); // stays while asking again
    // Typed, the password lies on the heap; once the check has answered it
    // is overwritten there, not merely let go.
    QString typed = QString::fromUtf8("owner");
    const QString sameCharacters = typed;
    auth.submitPassword(typed);
    QCoreApplication::processEvents();
    EXPECT_FALSE(auth.locked());
    EXPECT_TRUE(auth.isUnlocked());
    EXPECT_FALSE(auth.hasError());
    EXPECT_EQ(owner.attempts, 2);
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
    EXPECT_EQ(owner.attempts, 0);

    owner.available = false;
    auth.authenticate();
    EXPECT_FALSE(auth.promptOpen());
    EXPECT_EQ(auth.errorMessage(), QStringLiteral("Authentication not available."));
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
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setRows(rowsOf(c.after, QStringLiteral("y")));
        EXPECT_EQ(removed.size(), c.removals) << c.name;
        EXPECT_EQ(inserted.size(), c.insertions) << c.name;
        EXPECT_EQ(model.rows(), rowsOf(c.after, QStringLiteral("y"))) << c.name;
        if (c.before == c.after) {
            EXPECT_EQ(changed.size(), c.after.size()) << c.name;
        }
    }
}

// ---- Monthly allocations ----------------------------------------------------

class Allocations : public FinanceFixture
{
protected:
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
    const struct
    {
        double amount;
        const char *bucket;
    } cases[] = {{9.99, "under_10"},      {10, "10_to_50"},        {49.99, "10_to_50"}, {50, "50_to_200"},
                 {199.99, "50_to_200"},   {200, "200_to_1000"},    {999.99, "200_to_1000"}, {1000, "1000_plus"}};
    for (const auto &c : cases)
        vm.insertExpense(expense(c.amount, nullptr));
    const auto events = recorder.events(QStringLiteral("expense_added"));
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
    EXPECT_EQ(vm.month().incomes.front()->date(), at(2025, 3, 1, 0));
    EXPECT_EQ(recorder.eventNames(), QStringList{QStringLiteral("income_added")});

    vm.openInlineIncomeEntry();
    EXPECT_EQ(vm.inlineBankID(), idText(a));
    vm.setInlineBankID(QString()); // "None"
    vm.setInlineAmountText(QStringLiteral("250"));
    EXPECT_TRUE(vm.insertInlineIncome());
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
    EXPECT_EQ(a->balance(), 2200.5);

    vm.insertExpense(expense(120, a));
    vm.insertExpense(expense(30.25, a, QStringLiteral("dynamic")));
    EXPECT_EQ(a->balance(), 2050.25);
    ASSERT_EQ(vm.fixedExpenses().size(), 1);
    ASSERT_EQ(vm.dynamicExpenses().size(), 1);
    EXPECT_EQ(vm.allocationStatusText(), QStringLiteral("₹1,080.50 remaining to allocate"));
    EXPECT_EQ(vm.spendingLineText(), QStringLiteral("₹30.25 spent of ₹1,080.50 available"));

    const QString fixedKey = vm.fixedExpenses().at(0).value(QStringLiteral("key")).toString();
    vm.updateExpense(fixedKey, expense(150, a));
    EXPECT_EQ(a->balance(), 2020.25);
    vm.updateExpense(fixedKey, expense(150, b));
    EXPECT_EQ(a->balance(), 2170.25);
    EXPECT_EQ(b->balance(), -150);

    const QString incomeKey = vm.incomes().at(0).value(QStringLiteral("key")).toString();
    QVariantMap income = vm.incomeValues(incomeKey);
    income[QStringLiteral("amount")] = 800.0;
    vm.updateIncome(incomeKey, income);
    EXPECT_EQ(a->balance(), 1769.75);

    vm.deleteExpense(vm.dynamicExpenses().at(0).value(QStringLiteral("key")).toString());
    vm.deleteExpense(fixedKey);
    vm.deleteIncome(incomeKey);
    EXPECT_EQ(a->balance(), 1000);
    EXPECT_EQ(b->balance(), 0);
    EXPECT_FALSE(vm.hasIncomes());
    EXPECT_EQ(recorder.events(QStringLiteral("expense_added")).size(), 2); // edits send nothing
}

TEST_F(Allocations, MonthsPageAcrossTheYearAndTheDonutSharesTheIncome)
{
    clock.set(at(2024, 12, 15));
    addIncome(1000, at(2024, 12, 1, 0));
    addExpense(400, at(2024, 12, 3), QStringLiteral("fixed"));
    addExpense(5, at(2025, 1, 2), QStringLiteral("dynamic"));
    CashFlowViewModel vm(&context());
    EXPECT_EQ(vm.monthTitle(), QStringLiteral("December 2024"));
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
    vm.previousMonth();
    EXPECT_EQ(vm.selectedMonth(), at(2024, 11, 1, 0));
}

// ---- Overview ---------------------------------------------------------------

using OverviewPage = FinanceFixture;

TEST_F(OverviewPage, NetWorthThisMonthAndSpendable)
{
    addAccount(QStringLiteral("A"), 1000);
    BankAccount *b = addAccount(QStringLiteral("B"), 2500);
    Investment *held = addInvestment(QStringLiteral("realEstate"), 4000);
    held->setCurrentPrice(0);
    addExpense(300, at(2025, 3, 28), QStringLiteral("fixed"), at(2025, 4, 1, 0), QUuid::createUuid());
    auto *reserve = context().insert<CashReserve>();
    reserve->setAmount(99999);
    addIncome(5000, at(2025, 3, 2));
    addExpense(3000, at(2025, 3, 3), QStringLiteral("fixed"));
    Expense *dynamic = addExpense(2500, at(2025, 3, 4), QStringLiteral("dynamic"));

    OverviewViewModel vm(&context());
    EXPECT_EQ(vm.netWorth(), 7200);
    EXPECT_EQ(vm.netWorthText(), QStringLiteral("₹7,200"));
    EXPECT_EQ(vm.thisMonthNetText(), QStringLiteral("-₹500"));
    EXPECT_EQ(vm.spendableText(), QStringLiteral("₹2,000"));
    dynamic->setAmount(2000);
    vm.loadAll();
    EXPECT_EQ(vm.thisMonthNet(), 0);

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
    deposit->setBuyDate(Clock::now().addSecs(qint64(ledger::secondsPerYear)));
    Investment *stock = addInvestment(QStringLiteral("stock"), 0);
    stock->setUnits(4);
    stock->setCurrentPrice(250);

    OverviewViewModel overview(&context());
    InvestmentsViewModel investments(&context());
    EXPECT_EQ(overview.totalInvestmentValue(), 11000);
    EXPECT_EQ(investments.portfolioValue(), overview.totalInvestmentValue());
    EXPECT_EQ(overview.netWorth(), 12000);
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
    EXPECT_EQ(a->balance(), 1000);
    EXPECT_EQ(vm.thisMonthDynamic(), 40);
    vm.insertIncome({{QStringLiteral("title"), QStringLiteral("Gift")},
                     {QStringLiteral("amount"), 60.0},
                     {QStringLiteral("date"), at(2025, 1, 9)},
                     {QStringLiteral("paymentMethod"), QStringLiteral("cash")},
                     {QStringLiteral("notes"), QString()}});
    EXPECT_EQ(vm.thisMonthIncome(), 0);
    EXPECT_EQ(vm.flowPoints()[3].income, 60);
    vm.insertInvestment({{QStringLiteral("name"), QStringLiteral("Index")},
                         {QStringLiteral("investmentType"), QStringLiteral("stock")},
                         {QStringLiteral("units"), 2.0},
                         {QStringLiteral("buyPrice"), 50.0},
                         {QStringLiteral("currentPrice"), 0.0}});
    EXPECT_EQ(vm.totalInvestmentValue(), 100);
    EXPECT_EQ(a->balance(), 1000);
    EXPECT_TRUE(recorder.events().isEmpty());
}

// ---- First-run sheet ---------------------------------------------------------

using FirstRun = FinanceFixture;

TEST_F(FirstRun, StepsStoreTheReserveAndCardsThenMarkTheSetUpDone)
{
    FinanceOnboardingModel sheet(&context());
    sheet.setCashReserveText(QStringLiteral(" 500"));
    sheet.next();
    EXPECT_EQ(sheet.step(), 1);
    EXPECT_EQ(context().count<CashReserve>(), 0);

    FinanceOnboardingModel again(&context());
    again.setCashReserveText(QStringLiteral("50000"));
    again.next();
    ASSERT_EQ(context().count<CashReserve>(), 1);
    EXPECT_EQ(context().fetch<CashReserve>().front()->amount(), 50000);

    EXPECT_FALSE(again.canAddCard());
    again.setCardName(QStringLiteral(" "));
    EXPECT_TRUE(again.canAddCard());
    again.setStatementCloseDay(10);
    again.setPaymentDueDay(30);
    again.addCard();
    EXPECT_EQ(again.step(), 1);
    EXPECT_TRUE(again.cardName().isEmpty());
    EXPECT_EQ(again.statementCloseDay(), 25);
    EXPECT_EQ(again.paymentDueDay(), 15);
    ASSERT_EQ(context().count<CreditCard>(), 1);
    EXPECT_EQ(context().fetch<CreditCard>().front()->paymentDueDay(), 28);

    again.setCardName(QStringLiteral("Typed, not added"));
    again.next();
    EXPECT_EQ(again.step(), 2);
    EXPECT_EQ(context().count<CreditCard>(), 1);
    EXPECT_FALSE(Settings().financeOnboardingComplete());
    again.finishFinanceSetup();
    EXPECT_TRUE(Settings().financeOnboardingComplete());
}

} // namespace
