/*
 * Checks how the ledger moves bank balances when expenses and incomes are written, and how it
 * sorts a month's records into lists. The write tests build a ledger from a context and the
 * accounts and cards it may look up, hand it filled-in entries, then read back records and
 * balances. The month tests put records straight into the context and call the static loadMonth,
 * so they need no ledger object.
 */
#include "finance/CashFlowLedger.h"
#include "finance/tests/FinanceFixture.h"

namespace {

class Ledger : public FinanceFixture
{
protected:
    // Only fills an entry; nothing is stored until a ledger takes it. A null account leaves the
    // entry without an account id.
    ExpenseEntry expense(double amount, BankAccount *account, const QString &type = QStringLiteral("fixed"))
    {
        ExpenseEntry v;
        v.title = QStringLiteral("Rent");
        v.amount = amount;
        v.date = at(2025, 3, 3);
        v.expenseType = type;
        v.paymentMethod = QStringLiteral("debit");
        v.bankAccountID = account ? account->id() : std::nullopt;
        return v;
    }
};

// Every write undone by its opposite brings each balance back exactly to
// where it started, whatever happened in between.
TEST_F(Ledger, BalancesFollowEveryWriteAndReturnToTheStart)
{
    BankAccount *a = addAccount(QStringLiteral("A"), 1000);
    BankAccount *b = addAccount(QStringLiteral("B"), 400);
    CashFlowLedger ledger(context(), {a, b}, {});

    Expense *cash = ledger.insertExpense(expense(120, a));
    EXPECT_EQ(a->balance(), 880);
    // An update replaces the earlier amount and does not add to it: 880 + 120 - 150 = 850.
    ledger.updateExpense(cash, expense(150, a));
    EXPECT_EQ(a->balance(), 850);
    ledger.updateExpense(cash, expense(150, b)); // moves the whole amount
    EXPECT_EQ(a->balance(), 1000);
    EXPECT_EQ(b->balance(), 250);

    Income *pay = ledger.insertInlineIncome(500.25, at(2025, 3, 1, 0), a->id());
    EXPECT_EQ(a->balance(), 1500.25);
    // No account is named here, so the income stays with the one it was inserted on: 1500.25 -
    // 500.25 + 800.5 = 1800.5. The empty notes string is stored as no value.
    IncomeEntry edited{QStringLiteral("Salary"), 800.5, at(2025, 3, 2), QStringLiteral("debit"), QString()};
    ledger.updateIncome(pay, edited);
    EXPECT_EQ(a->balance(), 1800.5);
    EXPECT_EQ(pay->amount(), 800.5);
    EXPECT_FALSE(pay->notes().has_value());

    Expense *dyn = ledger.insertExpense(expense(33.3, b, QStringLiteral("dynamic")));
    // Amount, account and type change in one update: b gets its 33.3 back and 0.7 leaves a, so the
    // delete that follows has to credit a, not b.
    ledger.updateExpense(dyn, expense(0.7, a, QStringLiteral("fixed")));
    ledger.deleteExpense(dyn);
    ledger.deleteIncome(pay);
    ledger.deleteExpense(cash);
    // These compare doubles without a tolerance, so a rounding remainder from 33.3 or 0.7 would
    // fail the test.
    EXPECT_EQ(a->balance(), 1000);
    EXPECT_EQ(b->balance(), 400);
}

TEST_F(Ledger, AccountsOutsideTheLoadedListAreLeftAlone)
{
    BankAccount *listed = addAccount(QStringLiteral("Listed"), 100);
    BankAccount *later = addAccount(QStringLiteral("Later"), 100);
    CashFlowLedger ledger(context(), {listed}, {});

    Expense *card = ledger.insertExpense(expense(20, nullptr)); // a card payment names no account
    Expense *other = ledger.insertExpense(expense(30, later));
    EXPECT_EQ(later->balance(), 100);
    EXPECT_EQ(other->bankAccountID(), later->id()); // keeps the id it was given

    Income *income = ledger.insertInlineIncome(50, at(2025, 3, 1, 0), listed->id());
    context().deleteObject(listed); // deleted meanwhile, elsewhere
    // The ledger was built with the account that is now deleted. The income must still go, with no
    // balance left to take the 50 from.
    ledger.deleteIncome(income);
    EXPECT_TRUE(income->isDeleted());
    ledger.deleteExpense(card);
    EXPECT_TRUE(card->isDeleted());
}

TEST_F(Ledger, ExpensesAreStoredAsTheSheetGaveThemWithTheirBilledMonth)
{
    CreditCard *travel = addCard(QStringLiteral("Travel"), 25);
    CashFlowLedger ledger(context(), {}, {travel});
    ExpenseEntry v = expense(80, nullptr);
    v.paymentMethod = QStringLiteral("creditCard");
    v.cardID = travel->id();
    v.date = at(2025, 3, 25);
    v.notes = QStringLiteral(" ");
    Expense *e = ledger.insertExpense(v);
    // A purchase on the closing day itself already counts toward the next statement: the 25th with
    // a close day of 25 is billed in April.
    EXPECT_EQ(e->billedMonth(), at(2025, 4, 1, 0));
    EXPECT_FALSE(e->category().has_value());
    EXPECT_EQ(e->notes(), QStringLiteral(" "));
    EXPECT_TRUE(e->id().has_value());

    v.cardID = QUuid::createUuid(); // a card the page does not know
    ledger.updateExpense(e, v);
    // Without a known closing day the billed month falls back to the month of the purchase, while
    // the unknown card id is still stored.
    EXPECT_EQ(e->billedMonth(), at(2025, 3, 1, 0));
    EXPECT_EQ(e->creditCardID(), v.cardID);
}

TEST_F(Ledger, MonthListsIncomesFixedByBilledMonthAndDynamicByDate)
{
    addExpense(1, at(2025, 3, 28), QStringLiteral("fixed"), at(2025, 4, 1, 0));
    // This and the next record sit on either side of a month boundary: 23:59 on 31 January stays
    // in January, and midnight on 1 February belongs to February.
    addExpense(2, at(2025, 1, 31, 23, 59), QStringLiteral("dynamic"));
    addExpense(3, at(2025, 2, 1, 0), QStringLiteral("dynamic"));
    // An expense without a type goes in neither list, so February still counts one dynamic and no
    // fixed expense.
    addExpense(4, at(2025, 2, 10), std::nullopt);
    Expense *unbilled = addExpense(5, at(2025, 2, 10), QStringLiteral("fixed"));
    // addExpense fills in a billed month when given none, so it has to be cleared afterwards.
    // Without it a fixed expense is not listed under February, despite its date.
    unbilled->setBilledMonth(std::nullopt);
    addIncome(9, at(2025, 2, 14));

    const CashFlowMonth jan = CashFlowLedger::loadMonth(context(), at(2025, 1, 1, 0));
    const CashFlowMonth feb = CashFlowLedger::loadMonth(context(), at(2025, 2, 1, 0));
    const CashFlowMonth mar = CashFlowLedger::loadMonth(context(), at(2025, 3, 1, 0));
    const CashFlowMonth apr = CashFlowLedger::loadMonth(context(), at(2025, 4, 1, 0));
    EXPECT_EQ(jan.dynamicExpenses.size(), 1);
    EXPECT_EQ(feb.dynamicExpenses.size(), 1);
    EXPECT_EQ(feb.fixedExpenses.size(), 0);
    EXPECT_EQ(feb.incomes.size(), 1);
    EXPECT_EQ(mar.fixedExpenses.size(), 0);
    EXPECT_EQ(apr.fixedExpenses.size(), 1);
}

// Each list runs by date whatever order the records were entered in; a
// date shared keeps the entry order, and an allocation without a date
// comes first.
TEST_F(Ledger, MonthListsRunByDateAndTiesKeepTheEntryOrder)
{
    const QDateTime march = at(2025, 3, 1, 0);
    Expense *late = addExpense(1, at(2025, 3, 20), QStringLiteral("dynamic"));
    Expense *tieA = addExpense(2, at(2025, 3, 5), QStringLiteral("dynamic"));
    Expense *early = addExpense(3, at(2025, 3, 2), QStringLiteral("dynamic"));
    Expense *tieB = addExpense(4, at(2025, 3, 5), QStringLiteral("dynamic"));
    Expense *rent = addExpense(5, at(2025, 3, 9), QStringLiteral("fixed"));
    Expense *undated = addExpense(6, at(2025, 3, 3), QStringLiteral("fixed"));
    undated->setDate(std::nullopt);
    undated->setBilledMonth(march);
    Expense *phone = addExpense(7, at(2025, 3, 4), QStringLiteral("fixed"));
    Income *bonus = addIncome(8, at(2025, 3, 25));
    Income *salary = addIncome(9, at(2025, 3, 1));

    const CashFlowMonth month = CashFlowLedger::loadMonth(context(), march);
    // The lists are compared pointer by pointer, so both the order and the identity of the
    // context's own objects count.
    EXPECT_EQ(month.dynamicExpenses, (QList<Expense *>{early, tieA, tieB, late}));
    EXPECT_EQ(month.fixedExpenses, (QList<Expense *>{undated, phone, rent}));
    EXPECT_EQ(month.incomes, (QList<Income *>{salary, bonus}));
}

} // namespace
