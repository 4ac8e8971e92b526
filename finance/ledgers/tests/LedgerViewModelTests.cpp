/*
 * Drives the bills, commitments and investments view models against the fixture's store and clock,
 * and compares the row texts and flags they expose with worked figures. A test puts records in
 * through fixture helpers or the view models' own calls, reads rows back as maps, and acts on a
 * record by handing back the key its row carried. Expectations rest on a clock standing in March
 * 2025 and on INR being the currency when a test begins. Changes made through a view model are
 * checked straight away, while a payment made directly on the context is followed by settle()
 * first.
 */
#include "finance/ledgers/BillsViewModel.h"
#include "finance/ledgers/CommitmentsViewModel.h"
#include "finance/ledgers/InvestmentsViewModel.h"
#include "finance/ledgers/LedgerRules.h"
#include "finance/ledgers/tests/LedgerFixture.h"

#include "model/Settings.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <functional>

namespace {

// Adds reading helpers to the shared fixture. A row comes back as a map by value, so a test can
// hold on to one and still use its key after the model has changed.
class LedgerViewModelTest : public LedgerFixture
{
protected:
    // Lets the context announce its pending changes.
    static void settle() { QCoreApplication::processEvents(); }

    // As a delegate reads it: with the fields made on demand.
    static QVariantMap row(const KeyedRowsModel *rows, int index) { return rows->get(index); }
    // Expected amounts go through the same formatter as the ledger code, so these tests pin the
    // figure and the currency but not the number format itself.
    static QString money(double amount) { return ledger::moneyText(amount, QStringLiteral("INR")); }
};

// Paid state belongs to a bill and a month together. The test pays the same bill in March and
// April, then takes back March alone.
TEST_F(LedgerViewModelTest, BillsTogglePaidPerMonthAndKeepRowsInPlace)
{
    // Added first but due on the 31st, so it ends up in row 1, below the phone bill due on the
    // 5th. Day 31 also exercises months that are too short for it.
    Bill *rent = addBill(QStringLiteral("Rent"), 1200, 31, QStringLiteral("debit"));
    addBill(QStringLiteral("Phone"), 30, 5);
    BillsViewModel vm(&context());
    ASSERT_EQ(vm.rows()->count(), 2);
    EXPECT_EQ(vm.monthTitle(), QStringLiteral("March 2025"));
    EXPECT_EQ(vm.billCount(), 2);
    EXPECT_EQ(vm.totalText(), money(1230));
    const QVariantMap phone = row(vm.rows(), 0);
    EXPECT_EQ(phone["dueText"], QStringLiteral("Due 5th of every month"));
    const QVariantMap rentRow = row(vm.rows(), 1);
    EXPECT_EQ(rentRow["dueText"], QStringLiteral("Due 31st of every month"));
    EXPECT_EQ(rentRow["methodText"], QStringLiteral("Debit"));
    // The key is read once and reused across month changes, so it has to name the bill and not the
    // bill in one month.
    const QString key = rentRow["key"].toString();

    vm.togglePaid(key);
    EXPECT_TRUE(row(vm.rows(), 1)["isPaid"].toBool());
    EXPECT_FALSE(row(vm.rows(), 0)["isPaid"].toBool());
    // The toggle applies to the month on view. Stepping to April shows the bill unpaid although
    // March was just paid.
    vm.nextMonth();
    EXPECT_EQ(vm.monthTitle(), QStringLiteral("April 2025"));
    EXPECT_FALSE(row(vm.rows(), 1)["isPaid"].toBool());
    vm.togglePaid(key);
    EXPECT_TRUE(vm.isBillPaid(*rent, ledger::addMonths(ledger::startOfCurrentMonth(), 1)));
    // Paying creates an expense dated on the due day, cut to the month's length: day 31 becomes 30
    // April, at the start of that day.
    const QList<Expense *> april = context().fetch<Expense>(
        [](const Expense *e) { return e->date() == QDate(2025, 4, 30).startOfDay(); });
    EXPECT_EQ(april.size(), 1);

    vm.previousMonth();
    EXPECT_TRUE(row(vm.rows(), 1)["isPaid"].toBool());
    // The second toggle in March undoes that month's payment; the April payment must survive it.
    vm.togglePaid(key);
    EXPECT_FALSE(row(vm.rows(), 1)["isPaid"].toBool());
    EXPECT_TRUE(vm.isBillPaid(*rent, ledger::addMonths(ledger::startOfCurrentMonth(), 1)));
    // Same index, same key: toggling and stepping months must not reorder or replace the row.
    EXPECT_EQ(row(vm.rows(), 1)["key"].toString(), key);
    EXPECT_EQ(vm.totalText(), money(1230)); // paid or not, every bill counts
}

TEST_F(LedgerViewModelTest, BillsFollowPaymentsMadeElsewhereAndDeleteKeepsPayments)
{
    Bill *bill = addBill(QStringLiteral("Water"), 20, 12);
    BillsViewModel vm(&context());
    // Pays through the ledger rules and not the view model, which therefore has to learn of it
    // from the context. Without settle() the pending change might not have been announced when the
    // row is read.
    ledger::markBillPaid(context(), *bill, ledger::startOfCurrentMonth(), {});
    settle();
    EXPECT_TRUE(row(vm.rows(), 0)["isPaid"].toBool());

    vm.deleteBill(row(vm.rows(), 0)["key"].toString());
    EXPECT_TRUE(vm.isEmpty());
    // The one expense left is the payment, which outlives its bill.
    EXPECT_EQ(context().count<Expense>(), 1);
}

// Input is stored as given: padding in a name and a blank note are kept, and a null note leaves
// the bill without notes.
TEST_F(LedgerViewModelTest, BillsAddStoresWhatTheSheetHandsOver)
{
    CreditCard *card = addCard(QStringLiteral("Visa"), 15, 5);
    BillsViewModel vm(&context());
    ASSERT_EQ(vm.cardChoices().size(), 1); // {id, name} as the sheets take them
    const QString cardId = vm.cardChoices().first().toMap()["id"].toString();
    vm.addBill(QStringLiteral(" Net "), 45.5, 22, QStringLiteral("Internet"), QString(), QStringLiteral("credit card"),
               cardId);
    vm.addBill(QStringLiteral("Gas"), 10, 3, QStringLiteral("Gas"), QStringLiteral(" "), QStringLiteral("cash"),
               QString());
    // Bills are listed by due day, so Gas (3rd) is at index 0 and Net (22nd) at index 1, the
    // reverse of the order they were added in.
    ASSERT_EQ(vm.bills().size(), 2);
    const Bill *net = vm.bills().at(1);
    EXPECT_EQ(net->name(), QStringLiteral(" Net "));
    EXPECT_FALSE(net->notes());
    EXPECT_EQ(net->creditCardID(), card->id());
    EXPECT_EQ(vm.bills().at(0)->notes(), QStringLiteral(" "));
    const QVariantMap netRow = row(vm.rows(), 1);
    EXPECT_EQ(netRow["icon"], QStringLiteral("wifi"));
    // A bill paid by a linked card shows the card's name in place of the payment method, with
    // methodIsCard telling the two cases apart.
    EXPECT_EQ(netRow["methodText"], QStringLiteral("Visa"));
    EXPECT_TRUE(netRow["methodIsCard"].toBool());
    EXPECT_EQ(netRow["dueText"], QStringLiteral("Due 22nd of every month"));
}

// The two numbers given to addCard are the closing day and the due day. A card with an amount
// waiting shows its next bill; one without shows the current month's spend.
TEST_F(LedgerViewModelTest, CommitmentCardsShowNextBillOrThisMonthsSpend)
{
    CreditCard *quiet = addCard(QStringLiteral("Quiet"), 25, 15);
    CreditCard *busy = addCard(QStringLiteral("Busy"), 5, 10);
    addCardExpense(busy, 70, at(2025, 3, 8)); // on or after the close day: billed in April
    (void)quiet;
    CommitmentsViewModel vm(&context());
    ASSERT_EQ(vm.cardRows()->count(), 2);
    const QVariantMap q = row(vm.cardRows(), 0);
    EXPECT_FALSE(q["hasNextBill"].toBool());
    EXPECT_EQ(q["spendText"], QStringLiteral("This month: ") + money(0));
    EXPECT_EQ(q["daysText"], QStringLiteral("Closes day 25 \u00B7 Due day 15"));
    const QVariantMap b = row(vm.cardRows(), 1);
    EXPECT_TRUE(b["hasNextBill"].toBool());
    EXPECT_EQ(b["nextBillText"], QStringLiteral("Next bill: ") + money(70));
    EXPECT_EQ(b["dueText"], QStringLiteral("Due Apr 10")); // 10 March has begun: the next due day is in April

    vm.deleteCard(q["key"].toString());
    EXPECT_EQ(vm.cardRows()->count(), 1);
}

// The monthly total spreads a price over its cycle and leaves paused subscriptions out: 300 a
// quarter gives 100 a month, and the paused 50 adds nothing.
TEST_F(LedgerViewModelTest, CommitmentSubscriptionsSplitByStatusAndPauseResume)
{
    Subscription *quarterly = addSubscription(300, QStringLiteral("quarterly"), QStringLiteral("active"));
    quarterly->setRenewalDate(at(2025, 4, 2));
    addSubscription(50, std::nullopt, QStringLiteral("paused"));
    CommitmentsViewModel vm(&context());
    EXPECT_EQ(vm.activeRows()->count(), 1);
    EXPECT_EQ(vm.inactiveRows()->count(), 1);
    EXPECT_EQ(vm.activeCountText(), QStringLiteral("1 active"));
    EXPECT_EQ(vm.inactiveTitle(), QStringLiteral("Inactive (1)"));
    EXPECT_EQ(vm.monthlyTotalText(), money(100) + QStringLiteral("/mo"));
    const QVariantMap q = row(vm.activeRows(), 0);
    EXPECT_EQ(q["cycleText"], QStringLiteral("Quarterly"));
    EXPECT_EQ(q["priceText"], money(300));
    EXPECT_EQ(q["monthlyText"], money(100) + QStringLiteral("/mo"));
    EXPECT_EQ(q["renewsText"], QStringLiteral("\u00B7 renews Apr 2"));
    // With no billing cycle there is no monthly figure to derive, so the text is empty.
    EXPECT_EQ(row(vm.inactiveRows(), 0)["monthlyText"], QString());

    // The key stays valid as the subscription moves between the active and inactive lists, so the
    // same one resumes it below.
    vm.toggleSubscriptionStatus(q["key"].toString());
    EXPECT_EQ(vm.activeRows()->count(), 0);
    EXPECT_EQ(vm.inactiveTitle(), QStringLiteral("Inactive (2)"));
    EXPECT_EQ(vm.monthlyTotalText(), money(0) + QStringLiteral("/mo"));
    vm.toggleSubscriptionStatus(q["key"].toString());
    EXPECT_EQ(vm.activeRows()->count(), 1);

    vm.addSubscription(QStringLiteral("Music"), 12, QStringLiteral("monthly"), at(2025, 3, 20),
                       QStringLiteral("debit"), QString());
    EXPECT_EQ(vm.activeRows()->count(), 2);
    // Adding a subscription through the view model also records an expense under its name. The
    // unfiltered count of 1 further down shows that pausing and resuming recorded none.
    EXPECT_EQ(context().count<Expense>([](const Expense *e) { return e->title() == QStringLiteral("Music"); }), 1);
    vm.deleteSubscription(row(vm.activeRows(), 1)["key"].toString());
    EXPECT_EQ(vm.activeRows()->count(), 1);
    EXPECT_EQ(context().count<Expense>(), 1); // its expense stays
}

// The page draws cards and subscriptions as one list; its entries must follow
// the three row lists in order, and act on the records they stand for.
TEST_F(LedgerViewModelTest, CommitmentEntriesListCardsThenSubscriptionsWithTheInactiveGroupOnDemand)
{
    CreditCard *card = addCard(QStringLiteral("Travel"), 25, 15);
    (void)card;
    addSubscription(20, QStringLiteral("monthly"), QStringLiteral("active"));
    addSubscription(50, std::nullopt, QStringLiteral("paused"));
    CommitmentsViewModel vm(&context());
    // Reads the entries afresh on each call, so it reflects whatever the view model has done since
    // the last one.
    auto kinds = [&] {
        QStringList out;
        for (const QVariantMap &e : vm.entries()->rows())
            out.append(e["kind"].toString());
        return out;
    };
    // While the group is closed, its heading is listed but the paused subscription under it is
    // not.
    EXPECT_EQ(kinds(), (QStringList{"card", "subscriptionsHeader", "subscription", "inactiveHeader"}));
    const QVariantMap cardEntry = row(vm.entries(), 0);
    // An entry names its record in recordKey, which matches the key in the underlying row list.
    // That is the value to pass to the view model's actions.
    EXPECT_EQ(cardEntry["recordKey"], row(vm.cardRows(), 0)["key"]);
    EXPECT_EQ(cardEntry["name"], QStringLiteral("Travel"));
    EXPECT_EQ(row(vm.entries(), 2)["priceText"], money(20));
    EXPECT_EQ(row(vm.entries(), 1)["isActive"], false); // a heading still carries every role

    vm.setInactiveExpanded(true);
    EXPECT_EQ(kinds(), (QStringList{"card", "subscriptionsHeader", "subscription", "inactiveHeader", "subscription"}));
    EXPECT_FALSE(row(vm.entries(), 4)["isActive"].toBool());

    // Pausing moves the entry into the open inactive group.
    vm.toggleSubscriptionStatus(row(vm.entries(), 2)["recordKey"].toString());
    EXPECT_EQ(kinds(), (QStringList{"card", "subscriptionsHeader", "inactiveHeader", "subscription", "subscription"}));

    vm.setInactiveExpanded(false);
    vm.deleteCard(cardEntry["recordKey"].toString());
    EXPECT_EQ(kinds(), (QStringList{"subscriptionsHeader", "inactiveHeader"}));
    // Takes row 0 each time because the list shrinks after a delete. The inactive rows stay filled
    // while the group is closed; closing it affects the entries alone.
    for (int i = 0; i < 2; ++i)
        vm.deleteSubscription(row(vm.inactiveRows(), 0)["key"].toString());
    // The subscriptions heading remains with nothing under it, whereas the inactive heading goes
    // when its last subscription does.
    EXPECT_EQ(kinds(), (QStringList{"subscriptionsHeader"}));
}

// Subscription rows are kept with the store between visits to the page:
// every change that shows on a row must reach the next visit's rows and
// entries, and an unchanged store must hand the same rows over.
TEST_F(LedgerViewModelTest, KeptSubscriptionRowsFollowEveryChangeToTheSubscriptions)
{
    Subscription *music = addSubscription(10, QStringLiteral("monthly"), QStringLiteral("active"));
    ASSERT_TRUE(context().save());
    {
        const auto kept = CommitmentsViewModel::keptSubscriptionRows(context(), QStringLiteral("INR"));
        EXPECT_EQ(kept, CommitmentsViewModel::keptSubscriptionRows(context(), QStringLiteral("INR")));
    }

    struct Visit
    {
        QStringList active, inactive; // price texts
        QStringList entries;          // kinds
    };
    // Plays one visit to the page with a view model of its own, so nothing carries over except
    // what is kept with the store. The inactive group is opened so that entries cover both lists,
    // and texts are copied out before the view model goes away.
    auto visit = [&] {
        CommitmentsViewModel vm(&context());
        vm.setInactiveExpanded(true);
        Visit v;
        for (int i = 0; i < vm.activeRows()->count(); ++i)
            v.active.append(row(vm.activeRows(), i)["priceText"].toString());
        for (int i = 0; i < vm.inactiveRows()->count(); ++i)
            v.inactive.append(row(vm.inactiveRows(), i)["priceText"].toString());
        for (int i = 0; i < vm.entries()->count(); ++i)
            v.entries.append(row(vm.entries(), i)["kind"].toString());
        return v;
    };
    // Filled by the first case and used by the one that deletes it, so those cases must keep their
    // order.
    Subscription *added = nullptr;
    struct Case
    {
        const char *change;
        std::function<void()> make;
        QStringList active, inactive;
    };
    // Cases build on one another: each expectation is the state after all changes so far. The
    // active 10 is joined by a paused 30, becomes 12, is paused ahead of the 30, is left alone
    // when the 30 is deleted, turns to EUR, and finally goes.
    const QList<Case> cases{
        {"a subscription added",
         [&] { added = addSubscription(30, QStringLiteral("monthly"), QStringLiteral("paused")); },
         {money(10)}, {money(30)}},
        {"a price edited", [&] { music->setPrice(12); }, {money(12)}, {money(30)}},
        {"one paused", [&] { music->setStatus(QStringLiteral("paused")); }, {}, {money(12), money(30)}},
        {"one deleted", [&] { context().deleteObject(added); }, {}, {money(12)}},
        {"the currency changed",
         [&] { Settings(UserDefaults::standard()).setFinanceCurrencyCode(QStringLiteral("EUR")); }, {},
         {ledger::moneyText(12, QStringLiteral("EUR"))}},
        {"the store read afresh without them",
         [&] {
             // Saves pending changes first, then removes the subscriptions by entity name and
             // resets the context, so the next visit has to read the store again. No later case
             // may use the music pointer after this.
             ASSERT_TRUE(context().save());
             ASSERT_TRUE(context().batchDelete("Subscription"));
             context().reset();
         },
         {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        const Visit v = visit();
        EXPECT_EQ(v.active, c.active);
        EXPECT_EQ(v.inactive, c.inactive);
        // Derives the expected kinds from the case's own lists. With no cards the heading comes
        // first; for "one paused" this gives the heading, the inactive heading and two
        // subscriptions.
        QStringList kinds{QStringLiteral("subscriptionsHeader")};
        for (qsizetype i = 0; i < c.active.size(); ++i)
            kinds.append(QStringLiteral("subscription"));
        if (!c.inactive.isEmpty())
            kinds.append(QStringLiteral("inactiveHeader"));
        for (qsizetype i = 0; i < c.inactive.size(); ++i)
            kinds.append(QStringLiteral("subscription"));
        EXPECT_EQ(v.entries, kinds);
    }
}

TEST_F(LedgerViewModelTest, InvestmentsValueThePortfolioAndStepMonths)
{
    InvestmentsViewModel vm(&context());
    // An empty portfolio must give a zero return with a plus sign and no negative flags, although
    // there is no invested amount to divide by.
    EXPECT_EQ(vm.portfolioValueText(), money(0));
    EXPECT_EQ(vm.overallReturnText(), QStringLiteral("+0.0%"));
    EXPECT_FALSE(vm.overallReturnNegative());
    EXPECT_FALSE(vm.profitNegative());
    EXPECT_EQ(vm.holdingCount(), 0);

    // Ten units at 100 with a current price of 0, which counts as no price known: the holding is
    // valued at cost, 1000, with no gain.
    vm.saveNewInvestment(QStringLiteral("ACME"), QStringLiteral("stock"), 10, 100, 0, at(2025, 3, 2), 0, 0, {},
                         QString());
    clock.advance(1000); // newest first
    // Taken after the clock moves, so the deposit is exactly one year old when valued. It is
    // listed first because it was saved last, even though its start date is the older one.
    const QDateTime yearAgo = Clock::now().addSecs(-qint64(ledger::secondsPerYear));
    vm.saveNewInvestment(QStringLiteral("Deposit"), QStringLiteral("fixedDeposit"), 0, 0, 0, yearAgo, 10000, 8, {},
                         QString());
    ASSERT_EQ(vm.holdingRows()->count(), 2);
    const QVariantMap deposit = row(vm.holdingRows(), 0); // newest first
    // 10000 at 8% for one year is worth 10800, a gain of 800 or 8.0%.
    EXPECT_EQ(deposit["valueText"], money(10800));
    EXPECT_EQ(deposit["gainText"], QStringLiteral("+8.0%"));
    EXPECT_EQ(deposit["returnText"], QStringLiteral("\u00B7 8.0% p.a."));
    const QVariantMap stock = row(vm.holdingRows(), 1);
    EXPECT_EQ(stock["valueText"], money(1000));
    EXPECT_EQ(stock["gainText"], QStringLiteral("+0.0%"));
    EXPECT_EQ(stock["returnText"], QString()); // held under 30 days
    EXPECT_EQ(stock["typeName"], QStringLiteral("Stock / ETF"));
    // 1000 for the stock plus 10000 for the deposit; the profit of 800 comes from the deposit
    // alone.
    EXPECT_EQ(vm.investedText(), money(11000));
    EXPECT_EQ(vm.profitText(), money(800));

    // Monthly rows cover purchases dated in the month on view: the stock of 2 March counts, the
    // deposit from a year ago does not. Holdings ignore the month, as the step back to February
    // shows.
    EXPECT_EQ(vm.monthlyRows()->count(), 1);
    vm.previousMonth();
    EXPECT_EQ(vm.monthlyRows()->count(), 0);
    EXPECT_EQ(vm.holdingRows()->count(), 2);
    vm.nextMonth();
    vm.deleteInvestment(stock["key"].toString());
    EXPECT_EQ(vm.monthlyRows()->count(), 0);
    EXPECT_EQ(vm.holdingRows()->count(), 1);
}

TEST_F(LedgerViewModelTest, AHoldingAtALossShowsItsGainAndReturnAsNegative)
{
    InvestmentsViewModel vm(&context());
    const QDateTime yearAgo = Clock::now().addSecs(-qint64(ledger::secondsPerYear));
    // Bought for 10 x 100 = 1000 and now worth 10 x 50 = 500, a loss of 50%. Held for exactly one
    // year, it has the same yearly return.
    vm.saveNewInvestment(QStringLiteral("Slump"), QStringLiteral("stock"), 10, 100, 50, yearAgo, 0, 0, {}, QString());
    const QVariantMap slump = row(vm.holdingRows(), 0);
    EXPECT_EQ(slump["valueText"], money(500));
    EXPECT_EQ(slump["gainText"], QStringLiteral("-50.0%"));
    EXPECT_TRUE(slump["gainNegative"].toBool());
    EXPECT_EQ(slump["returnText"], QStringLiteral("\u00B7 -50.0% p.a."));
    EXPECT_TRUE(slump["returnNegative"].toBool());
}

TEST_F(LedgerViewModelTest, AmountsFollowTheCurrencySetting)
{
    addBill(QStringLiteral("Rent"), 1000, 1);
    BillsViewModel vm(&context());
    InvestmentsViewModel investments(&context());
    investments.saveNewInvestment(QStringLiteral("ACME"), QStringLiteral("stock"), 10, 100, 0, at(2025, 3, 2), 0, 0,
                                  {}, QString());
    // A holding's figures stay the same, so only its currency can tell the
    // row shown that its text changed.
    QSignalSpy holdingRedrawn(investments.holdingRows(), &QAbstractItemModel::dataChanged);
    // The spy was attached after the holding was added, so it counts just what this change causes:
    // one redraw. The new texts are read without settle(), so both view models must already follow
    // the setting.
    Settings(UserDefaults::standard()).setFinanceCurrencyCode(QStringLiteral("EUR"));
    EXPECT_EQ(vm.totalText(), ledger::moneyText(1000, QStringLiteral("EUR")));
    EXPECT_EQ(row(vm.rows(), 0)["amountText"], ledger::moneyText(1000, QStringLiteral("EUR")));
    EXPECT_EQ(row(investments.holdingRows(), 0)["valueText"], ledger::moneyText(1000, QStringLiteral("EUR")));
    EXPECT_EQ(holdingRedrawn.size(), 1);
}

} // namespace
