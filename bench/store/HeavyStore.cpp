/*
 * Builds a large object graph through the entity classes and writes it with a single save at the
 * end. The order of the blocks matters: goals, cards and accounts come before the expenses,
 * incomes and subscriptions that pick their ids, and each category list is filled before the
 * records that point into it. Many fields follow from the loop index by remainders, so the mix of
 * kinds is fixed. Dates and amounts draw from one seeded generator shared by the blocks, so
 * adding, dropping or moving a draw shifts the values drawn after it.
 */
#include "HeavyStore.h"

#include "model/Entities.h"
#include "model/PersistenceController.h"

#include <QFile>
#include <QRandomGenerator>

namespace {
// Expenses index this list and kCategories by the same number, and 30 is a multiple of 6, so a
// title always lands in the same category: "Fuel" at index 3 goes with "Health". A list length
// that is no multiple of 6 would end that pairing.
const QStringList kExpenseTitles = {
    "Groceries", "Coffee", "Rent", "Fuel", "Train ticket", "Lunch", "Dinner out", "Cinema", "Pharmacy", "Gym",
    "Books", "Phone bill", "Electricity", "Water", "Internet", "Streaming", "Taxi", "Parking", "Clothes", "Gift",
    "Bakery", "Market", "Hardware store", "Haircut", "Doctor", "Insurance", "Bus pass", "Snacks", "Takeaway", "Tools"};
const QStringList kCategories = {"Food", "Transport", "Entertainment", "Health", "Shopping", "Subscription"};
// Card payment appears in two spellings. The expense loop knows a card by the leading "credit", so
// a further spelling must start that way too, or its expenses would be tied to a bank account.
const QStringList kMethods = {"cash", "debit", "creditCard", "credit card"};
} // namespace

// Text that is no whole number, such as "4x", leaves ok false; zero and negative numbers fail the
// second test. Each of these falls back to 1, so the loops below can count on at least one full
// set of records.
int heavyStoreScale()
{
    bool ok = false;
    const int scale = qEnvironmentVariableIntValue("VELMORA_HEAVY_SCALE", &ok);
    return ok && scale > 0 ? scale : 1;
}

void writeHeavyStore(const QString &path)
{
    writeHeavyStore(path, heavyStoreScale());
}

void writeHeavyStore(const QString &path, int scale)
{
    // Must happen before the controller opens the path. SQLite keeps recent changes in the -wal
    // file beside the database, so one left over from an earlier store must not meet the new file.
    // A file that is not there just makes the removal return false.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
    // Owns the context the records are created in, so the entity pointers collected below are used
    // only while it lives.
    PersistenceController pc(path);
    ObjectContext &ctx = *pc.viewContext();
    QRandomGenerator rng(20261214);
    const QDateTime origin(QDate(2024, 1, 1), QTime(8, 0));
    // The day counts from 0 to spanDays - 1 and the time runs on from 8:00, so the last draw can
    // reach the following morning. A span of 700 ends around 1 December 2025, one of 1100 in the
    // first days of January 2027.
    auto someDay = [&](int spanDays) { return origin.addDays(rng.bounded(spanDays)).addSecs(rng.bounded(86400)); };

    QList<QUuid> goalIds;
    for (int g = 0; g < 200 * scale; ++g) {
        Goal *goal = Goal::create(ctx);
        goal->setId(QUuid::createUuid());
        // Read back through the optional id, so setId has to come first.
        goalIds.append(*goal->id());
        goal->setTitle(QStringLiteral("Goal number %1").arg(g));
        goal->setCategory(kCategories[g % kCategories.size()]);
        goal->setPriority(qint16(1 + g % 3));
        goal->setCreatedAt(someDay(700));
        // Only odd goals draw a deadline. Archived goals and those that need money have even
        // numbers, so they have none. The draw is independent of the creation date and may fall
        // before it.
        if (g % 2)
            goal->setDeadline(someDay(1100));
        goal->setColorHex(QStringLiteral("#4F46E5"));
        goal->setIsArchived(g % 10 == 0);
        goal->setStreak(g % 30);
        goal->setMomentumState(QStringLiteral("coasting"));
        goal->setNeedsMoney(g % 4 == 0);
        goal->setTargetAmount(g % 4 == 0 ? 5000 : 0);
        for (int m = 0; m < 10; ++m) {
            Milestone *ms = Milestone::create(ctx);
            ms->setId(QUuid::createUuid());
            ms->setTitle(QStringLiteral("Weekly"));
            ms->setFrequency(QStringLiteral("Weekly"));
            ms->setOrder(qint16(m));
            ms->setCreatedAt(goal->createdAt());
            ms->setGoal(goal);
            for (int s = 0; s < 10; ++s) {
                Step *st = Step::create(ctx);
                st->setId(QUuid::createUuid());
                st->setTitle(QStringLiteral("Step %1 of milestone %2").arg(s).arg(m));
                st->setInputType(QStringLiteral("Complete"));
                st->setPriority(2);
                // Milestone m has its first m steps done: none for milestone 0, nine of ten for
                // milestone 9. No milestone is complete, and each goal stands at 45 of 100 steps.
                st->setIsCompleted(s < m);
                // One second apart, so sorting by creation time gives the steps in their order.
                st->setCreatedAt(goal->createdAt()->addSecs(s));
                st->setMilestone(ms);
            }
        }
        for (int d = 0; d < 100; ++d) {
            DailyLog *log = DailyLog::create(ctx);
            log->setId(QUuid::createUuid());
            // One log every third day, with g % 3 shifting the goals against each other so that
            // together they cover every day. The last one, d = 99 with a shift of 2, falls 299
            // days after 1 January.
            log->setDate(QDate(2025, 1, 1).addDays(d * 3 + g % 3).startOfDay());
            log->setCreatedAt(log->date());
            // The offsets keep the three scores of a log different, each from 1 to 5: d = 3 gives
            // mood 4, energy 1 and productivity 3.
            log->setMoodScore(qint16(1 + d % 5));
            log->setEnergyScore(qint16(1 + (d + 2) % 5));
            log->setProductivityScore(qint16(1 + (d + 4) % 5));
            if (d % 5 == 0)
                log->setNotes(QStringLiteral("Felt good about today's progress on goal %1").arg(g));
            log->setGoal(goal);
        }
    }

    QList<CreditCard *> cards;
    for (int c = 0; c < 50; ++c) {
        CreditCard *card = CreditCard::create(ctx);
        card->setId(QUuid::createUuid());
        card->setName(QStringLiteral("Card %1").arg(c));
        // Both days stay within 1 to 28 and so exist in every month. The due day lies ten days on
        // and wraps round: card 0 closes on the 1st and is due on the 11th, card 20 closes on the
        // 21st and is due on the 3rd.
        card->setStatementCloseDay(qint16(1 + c % 28));
        card->setPaymentDueDay(qint16(1 + (c + 10) % 28));
        card->setCreatedAt(someDay(700));
        cards.append(card);
    }
    QList<QUuid> accounts;
    for (int a = 0; a < 20; ++a) {
        BankAccount *acc = BankAccount::create(ctx);
        acc->setId(QUuid::createUuid());
        acc->setName(QStringLiteral("Account %1").arg(a));
        acc->setBalance(1000.0 * a);
        acc->setCreatedAt(someDay(700));
        accounts.append(*acc->id());
    }
    for (int e = 0; e < 100000 * scale; ++e) {
        Expense *ex = Expense::create(ctx);
        ex->setId(QUuid::createUuid());
        ex->setTitle(kExpenseTitles[e % kExpenseTitles.size()]);
        // Drawn in cents, with the upper bound left out: 0.01 to 499.99.
        ex->setAmount(double(rng.bounded(1, 50000)) / 100.0);
        // Kept in a variable because the billed month must be worked out from the very date the
        // expense carries.
        const QDateTime date = someDay(1100);
        ex->setDate(date);
        ex->setCategory(kCategories[e % kCategories.size()]);
        ex->setExpenseType(e % 3 == 0 ? QStringLiteral("fixed") : QStringLiteral("dynamic"));
        const QString method = kMethods[e % kMethods.size()];
        ex->setPaymentMethod(method);
        // Stays null for cash and debit, which tells billedMonth that no card is involved.
        const CreditCard *card = nullptr;
        if (method.startsWith(QLatin1String("credit"))) {
            card = cards[e % cards.size()];
            ex->setCreditCardID(card->id());
        } else {
            // Cash goes to an account as well. As only remainders 0 and 1 of 4 come here and 20 is
            // a multiple of 4, accounts 0, 1, 4, 5 and so on up to 17 are the ones used.
            ex->setBankAccountID(accounts[e % accounts.size()]);
        }
        ex->setBilledMonth(Expense::billedMonth(date, card));
        // At scale 1 the multiples of 50 reach goals 0, 50, 100 and 150 only, with 500 expenses
        // each, so a few goals carry many expenses and the others none.
        if (e % 50 == 0)
            ex->setGoalID(goalIds[e % goalIds.size()]);
        if (e % 20 == 0)
            ex->setNotes(QStringLiteral("Auto-created from subscription"));
    }
    for (int i = 0; i < 6000 * scale; ++i) {
        Income *in = Income::create(ctx);
        in->setId(QUuid::createUuid());
        in->setTitle(i % 2 ? QStringLiteral("Salary") : QStringLiteral("Freelance"));
        in->setAmount(double(rng.bounded(100, 500000)) / 100.0);
        in->setDate(someDay(1100));
        in->setPaymentMethod(QStringLiteral("debit"));
        in->setBankAccountID(accounts[i % accounts.size()]);
    }
    QList<TaskCategory *> taskCategories;
    for (int c = 0; c < 8; ++c) {
        TaskCategory *tc = TaskCategory::create(ctx);
        tc->setId(QUuid::createUuid());
        tc->setName(QStringLiteral("Category %1").arg(c));
        tc->setColorHex(QStringLiteral("#0891B2"));
        tc->setCreatedAt(someDay(700));
        taskCategories.append(tc);
    }
    for (int t = 0; t < 3000 * scale; ++t) {
        CalendarTask *task = CalendarTask::create(ctx);
        task->setId(QUuid::createUuid());
        task->setTitle(QStringLiteral("Task %1").arg(t));
        // 730 days are exactly 2025 and 2026, so 3,000 tasks put about four on each day.
        task->setDate(QDate(2025, 1, 1).addDays(t % 730).startOfDay());
        task->setCreatedAt(task->date());
        // Of the repeating tasks, the odd ones (25, 75) are daily and have no end, while the even
        // ones (0, 50) are weekly and stop after 90 days.
        if (t % 25 == 0) {
            task->setRepeatFrequency(t % 2 ? QStringLiteral("Daily") : QStringLiteral("Weekly"));
            if (t % 50 == 0)
                task->setRepeatUntil(task->date()->addDays(90));
        }
        task->setCategory(taskCategories[t % taskCategories.size()]);
        for (int s = 0; s < 2; ++s) {
            CalendarSubtask *sub = CalendarSubtask::create(ctx);
            sub->setId(QUuid::createUuid());
            sub->setTitle(QStringLiteral("Subtask %1").arg(s));
            sub->setCreatedAt(task->createdAt()->addSecs(s));
            sub->setTask(task);
        }
    }
    QList<AchievementCategory *> winCategories;
    for (int c = 0; c < 8; ++c) {
        AchievementCategory *ac = AchievementCategory::create(ctx);
        ac->setId(QUuid::createUuid());
        ac->setName(QStringLiteral("Wins %1").arg(c));
        winCategories.append(ac);
    }
    for (int a = 0; a < 2000 * scale; ++a) {
        Achievement *win = Achievement::create(ctx);
        win->setId(QUuid::createUuid());
        win->setTitle(QStringLiteral("Achievement %1").arg(a));
        win->setEmoji(QStringLiteral("\U0001F3C6"));
        win->setDate(someDay(1100));
        win->setCreatedAt(win->date());
        win->setCategory(winCategories[a % winCategories.size()]);
    }
    for (int l = 0; l < 1000 * scale; ++l) {
        LinkItem *link = LinkItem::create(ctx);
        link->setId(QUuid::createUuid());
        link->setTitle(QStringLiteral("Link %1").arg(l));
        link->setUrl(QStringLiteral("https://example.org/page/%1").arg(l));
        link->setCategory(kCategories[l % kCategories.size()]);
        link->setCreatedAt(someDay(1100));
    }
    for (int b = 0; b < 100 * scale; ++b) {
        Bill *bill = Bill::create(ctx);
        bill->setId(QUuid::createUuid());
        bill->setName(QStringLiteral("Bill %1").arg(b));
        bill->setAmount(20.0 + b);
        // Runs from 1 to 31, so some bills fall due on a day that shorter months do not have.
        bill->setDueDay(qint16(1 + b % 31));
        bill->setCategory(kCategories[b % kCategories.size()]);
        bill->setPaymentMethod(QStringLiteral("debit"));
        bill->setCreatedAt(someDay(700));
    }
    for (int s = 0; s < 100 * scale; ++s) {
        Subscription *sub = Subscription::create(ctx);
        sub->setId(QUuid::createUuid());
        sub->setName(QStringLiteral("Subscription %1").arg(s));
        sub->setPrice(9.99);
        sub->setRenewalDate(someDay(1100));
        sub->setBillingCycle(QStringLiteral("monthly"));
        sub->setStatus(s % 5 ? QStringLiteral("active") : QStringLiteral("paused"));
        sub->setPaymentMethod(QStringLiteral("creditCard"));
        sub->setCreditCardID(cards[s % cards.size()]->id());
        sub->setCreatedAt(someDay(700));
    }
    // A long-held portfolio across every type the entry sheet writes: market
    // holdings priced by units, deposits by rate, property and the rest by
    // amount; some of each sold. Buys spread over the store's three years,
    // so every month has a few for the Monthly tab.
    struct Holding { const char *type; const char *name; double price; };
    // A price of 0 marks a kind that is held by amount and not by units; the loop below branches
    // on it.
    const Holding kinds[] = {{"stock", "Equity", 180}, {"mutualFund", "Index fund", 42},
                             {"crypto", "Coin", 2600}, {"fixedDeposit", "Deposit", 0},
                             {"realEstate", "Flat", 0}, {"other", "Gold", 0}};
    for (int i = 0; i < 300 * scale; ++i) {
        const Holding &kind = kinds[i % 6];
        const QString type = QString::fromLatin1(kind.type);
        Investment *inv = Investment::create(ctx);
        inv->setId(QUuid::createUuid());
        // Numbers the holdings within their kind: i = 7 is "Index fund 2".
        inv->setName(QStringLiteral("%1 %2").arg(QLatin1String(kind.name)).arg(i / 6 + 1));
        inv->setInvestmentType(type);
        const QDateTime bought = someDay(1080);
        inv->setBuyDate(bought);
        inv->setCreatedAt(bought.addSecs(rng.bounded(3600)));
        if (kind.price > 0) {
            // Between 0.5 and 1.49 times the listed price, so an equity costs 90 to 268.20. The
            // current price then lies between 0.7 and 1.49 times this, which gives both losses and
            // gains.
            const double buy = kind.price * (0.5 + rng.bounded(100) / 100.0);
            // Coins come in fortieths, from 1 to 5.975; the others in halves, from 1 to 100.5.
            inv->setUnits(1 + rng.bounded(200) / (type == QLatin1String("crypto") ? 40.0 : 2.0));
            inv->setBuyPrice(buy);
            inv->setCurrentPrice(buy * (0.7 + rng.bounded(80) / 100.0));
        } else {
            // Property costs 150,000 to 449,000, deposits and gold 1,000 to 50,000, in whole
            // thousands.
            inv->setInvestedAmount(type == QLatin1String("realEstate") ? 150000.0 + 1000.0 * rng.bounded(300)
                                                                       : 1000.0 * (1 + rng.bounded(50)));
            if (type == QLatin1String("fixedDeposit")) {
                inv->setInterestRate(5 + rng.bounded(40) / 10.0);
                inv->setMaturityDate(bought.addYears(1 + i % 5));
            } else if (i % 4) {
                // Here the current price is compared with the whole amount invested and not with a
                // price per unit. Flats with i divisible by 4 (4, 16, 28) skip this and get no
                // current price.
                inv->setCurrentPrice(inv->investedAmount() * (0.9 + rng.bounded(60) / 100.0));
            }
        }
        if (i % 10 == 7) {
            inv->setStatus(QStringLiteral("sold"));
            inv->setSellDate(bought.addDays(200));
            // Copies the current price, so this has to stay below the branches that set it.
            inv->setSellPrice(inv->currentPrice());
        } else {
            inv->setStatus(QStringLiteral("active"));
        }
    }
    CashReserve *cash = CashReserve::create(ctx);
    cash->setId(QUuid::createUuid());
    cash->setAmount(250);
    cash->setUpdatedAt(origin);
    // The one save of the whole run: until here the records have only been built up in the
    // context.
    pc.save();
}
