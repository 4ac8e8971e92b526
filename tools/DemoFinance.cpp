/*
 * Inserts the money side of the demo set: accounts, a card, bills, a subscription, six months of
 * income and spending, investments and a cash reserve. The accounts and the card are made first,
 * because later records store their identifiers as plain values. Incomes and expenses marked
 * "debit" carry the checking account's identifier, while the subscription and the flight are
 * marked "creditCard" and carry the card's. Dates are either offsets from today or counted from
 * the first of a month. The balances are literals and are not derived from the inserted records.
 */
#include "tools/DemoSet.h"

#include "model/BankAccount.h"
#include "model/Bill.h"
#include "model/CashReserve.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Income.h"
#include "model/Investment.h"
#include "model/Subscription.h"
#include "platform/store/ObjectContext.h"

void fillDemoFinance(DemoSet &set)
{
    // A small ledger: two accounts, a card, bills, a subscription, money in and out.
    auto *checking = set.context.insert<BankAccount>();
    // Has to be set before the incomes and expenses below copy it through checking->id().
    checking->setId(set.uuid(QStringLiteral("bank/checking")));
    checking->setName(QStringLiteral("Everyday Checking"));
    checking->setBalance(3840.55);
    // Old enough to come before all the salaries: the earliest payday is the first of the month
    // five months back, which is less than 190 days ago.
    checking->setCreatedAt(set.daysFrom(-200));
    auto *savings = set.context.insert<BankAccount>();
    savings->setId(set.uuid(QStringLiteral("bank/savings")));
    savings->setName(QStringLiteral("Savings"));
    savings->setBalance(2150.00);
    savings->setCreatedAt(set.daysFrom(-200));
    auto *card = set.context.insert<CreditCard>();
    card->setId(set.uuid(QStringLiteral("card/travel")));
    card->setName(QStringLiteral("Travel Card"));
    card->setStatementCloseDay(25);
    card->setPaymentDueDay(10);
    card->setCreatedAt(set.daysFrom(-200));

    const struct { const char *name; double amount; qint16 day; const char *category; } bills[] = {
        {"Rent", 1250, 1, "Housing"}, {"Electricity", 64.5, 14, "Utilities"}, {"Internet", 39.99, 20, "Utilities"},
    };
    int billIndex = 0;
    for (const auto &b : bills) {
        auto *bill = set.context.insert<Bill>();
        bill->setId(set.uuid(QStringLiteral("bill/%1").arg(billIndex++)));
        bill->setName(QString::fromLatin1(b.name));
        bill->setAmount(b.amount);
        bill->setDueDay(b.day);
        bill->setCategory(QString::fromLatin1(b.category));
        bill->setPaymentMethod(QStringLiteral("debit"));
        bill->setCreatedAt(set.daysFrom(-150));
    }
    auto *subscription = set.context.insert<Subscription>();
    subscription->setId(set.uuid(QStringLiteral("sub/music")));
    subscription->setName(QStringLiteral("Music streaming"));
    subscription->setPrice(10.99);
    subscription->setBillingCycle(QStringLiteral("monthly"));
    subscription->setStatus(QStringLiteral("active"));
    subscription->setCategory(QStringLiteral("Entertainment"));
    subscription->setPaymentMethod(QStringLiteral("creditCard"));
    // The link to the card is its identifier, so the card must already have one at this point.
    subscription->setCreditCardID(card->id());
    subscription->setRenewalDate(set.daysFrom(9));
    subscription->setCreatedAt(set.daysFrom(-100));

    for (int month = 0; month < 6; ++month) {
        // Going back from the first of the month avoids the clamping addMonths does for days a
        // month lacks, such as the 31st. With today on 15 March the six paydays run from 1 March
        // back to 1 October.
        const QDateTime payday(QDate(set.today.date().year(), set.today.date().month(), 1).addMonths(-month), QTime(9, 0));
        auto *income = set.context.insert<Income>();
        income->setId(set.uuid(QStringLiteral("income/%1").arg(month)));
        income->setTitle(QStringLiteral("Salary"));
        income->setAmount(4200);
        income->setDate(payday);
        income->setPaymentMethod(QStringLiteral("debit"));
        income->setBankAccountID(checking->id());
        // Built anew for each month because the amounts depend on it: groceries cost 310.4 this
        // month and 370.4 five months back. The shoes have an amount only for last month.
        const struct { const char *title; double amount; const char *category; const char *type; } spend[] = {
            {"Groceries", 310.4 + month * 12, "Food", "dynamic"},
            {"Rent", 1250, "Housing", "fixed"},
            {"Dinner out", 68.0 + month * 5, "Food", "dynamic"},
            {"Running shoes", month == 1 ? 139.0 : 0, "Health", "dynamic"},
        };
        int i = 0;
        for (const auto &s : spend) {
            // A zero amount means the row does not apply to this month. It is dropped before i
            // advances, so it uses up no identifier.
            if (s.amount <= 0)
                continue;
            auto *expense = set.context.insert<Expense>();
            expense->setId(set.uuid(QStringLiteral("expense/%1/%2").arg(month).arg(i++)));
            expense->setTitle(QString::fromLatin1(s.title));
            expense->setAmount(s.amount);
            expense->setCategory(QString::fromLatin1(s.category));
            expense->setExpenseType(QString::fromLatin1(s.type));
            expense->setPaymentMethod(QStringLiteral("debit"));
            expense->setBankAccountID(checking->id());
            // By now i has already advanced past this row, so the first expense falls 7 days after
            // payday, on the 8th. The next ones follow on the 12th and 16th, and the shoes on the
            // 20th.
            expense->setDate(payday.addDays(3 + i * 4));
            // Only fixed costs are assigned to a billed month here; dynamic ones leave the field
            // unset.
            if (QString::fromLatin1(s.type) == QLatin1String("fixed"))
                expense->setBilledMonth(payday);
        }
    }

    // This month's other allocations, a card purchase billed next month,
    // holdings of three kinds and the cash reserve of the first-run sheet.
    const QDateTime monthStart(QDate(set.today.date().year(), set.today.date().month(), 1), QTime(9, 0));
    // Internet repeats the 39.99 of the bill above, as Rent in the loop repeats its 1250. The
    // records are not linked, so a changed amount has to be changed in both places to keep them in
    // agreement.
    const struct { const char *title; double amount; const char *category; } allocations[] = {
        {"Savings transfer", 600, "Savings"}, {"Internet", 39.99, "Utilities"}, {"Gym", 45, "Health"},
        {"Insurance", 120.5, "Insurance"},
    };
    int allocationIndex = 0;
    for (const auto &a : allocations) {
        auto *expense = set.context.insert<Expense>();
        expense->setId(set.uuid(QStringLiteral("expense/allocation/%1").arg(allocationIndex)));
        expense->setTitle(QString::fromLatin1(a.title));
        expense->setAmount(a.amount);
        expense->setCategory(QString::fromLatin1(a.category));
        expense->setExpenseType(QStringLiteral("fixed"));
        expense->setPaymentMethod(QStringLiteral("debit"));
        expense->setBankAccountID(checking->id());
        // The index advances here, after the identifier has used it. The four rows fall on the 3rd
        // to the 6th of the month.
        expense->setDate(monthStart.addDays(2 + allocationIndex++));
        expense->setBilledMonth(monthStart.date().startOfDay());
    }
    auto *flight = set.context.insert<Expense>();
    flight->setId(set.uuid(QStringLiteral("expense/card/flight")));
    flight->setTitle(QStringLiteral("Flights"));
    flight->setAmount(420);
    flight->setCategory(QStringLiteral("Travel"));
    flight->setExpenseType(QStringLiteral("dynamic"));
    flight->setPaymentMethod(QStringLiteral("creditCard"));
    flight->setCreditCardID(card->id());
    flight->setDate(set.daysFrom(-2));
    // Counted from the current month and not from the purchase date: on 1 May the flight was
    // bought on 29 April and is billed in June. From December it moves on to January of the next
    // year.
    flight->setBilledMonth(monthStart.date().addMonths(1).startOfDay());

    // The invested amount is written out, not computed, so it must be changed together with units
    // and buying price: 42 x 95 = 3990 and 0.05 x 38000 = 1900. The deposit has no units or
    // prices, only a principal and a rate.
    const struct { const char *name; const char *type; double units, buy, current, invested, rate; int boughtDaysAgo; } holdings[] = {
        {"World Index Fund", "mutualFund", 42, 95, 112.4, 3990, 0, 400},
        {"Fixed Deposit", "fixedDeposit", 0, 0, 0, 5000, 6.5, 300},
        {"Bitcoin", "crypto", 0.05, 38000, 61000, 1900, 0, 200},
    };
    int holdingIndex = 0;
    for (const auto &h : holdings) {
        auto *investment = set.context.insert<Investment>();
        investment->setId(set.uuid(QStringLiteral("investment/%1").arg(holdingIndex++)));
        investment->setName(QString::fromLatin1(h.name));
        investment->setInvestmentType(QString::fromLatin1(h.type));
        investment->setUnits(h.units);
        investment->setBuyPrice(h.buy);
        investment->setCurrentPrice(h.current);
        investment->setInvestedAmount(h.invested);
        investment->setInterestRate(h.rate);
        investment->setBuyDate(set.daysFrom(-h.boughtDaysAgo));
        investment->setStatus(QStringLiteral("active"));
        investment->setCreatedAt(set.daysFrom(-h.boughtDaysAgo));
    }
    auto *reserve = set.context.insert<CashReserve>();
    // A fixed key without an index, as the set holds a single reserve.
    reserve->setId(set.uuid(QStringLiteral("cash-reserve")));
    reserve->setAmount(50000);
    reserve->setUpdatedAt(set.daysFrom(-200));
}
