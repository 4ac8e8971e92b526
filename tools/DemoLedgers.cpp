/*
 * Fills the shared store with a credit card and a charge on it, then bills, subscriptions and
 * holdings, taking identifiers from set.uuid and dates from the pinned set.today. The card comes
 * first because the charge, the card-paid bill and the payment step all use it. Payment runs over
 * the bills fetched from the context, not over the table here, so a bill named "Rent" is marked
 * only if it is in the context by then. The inserted objects stay in that context, and saving them
 * is left to the caller.
 */
#include "tools/DemoSet.h"

#include "finance/ledgers/LedgerRules.h"
#include "model/Bill.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Investment.h"
#include "model/Subscription.h"
#include "platform/store/ObjectContext.h"

#include <algorithm>

void fillDemoLedgers(DemoSet &set)
{
    // The ledgers' share: a second card with a charge on next month's bill, a
    // card bill and a phone bill, the rent paid this month, a quarterly and a
    // paused subscription, and a small portfolio of every kind of holding.
    auto *card = set.context.insert<CreditCard>();
    card->setId(set.uuid(QStringLiteral("card/everyday")));
    card->setName(QStringLiteral("Everyday Rewards"));
    card->setStatementCloseDay(5);
    card->setPaymentDueDay(20);
    card->setCreatedAt(set.daysFrom(-120));
    auto *charge = set.context.insert<Expense>();
    charge->setId(set.uuid(QStringLiteral("expense/everyday-card")));
    charge->setTitle(QStringLiteral("Weekend trip"));
    charge->setAmount(412);
    charge->setCategory(QStringLiteral("Travel"));
    charge->setExpenseType(QStringLiteral("dynamic"));
    charge->setPaymentMethod(QStringLiteral("creditCard"));
    // The link is made through the card's id, so the card needs its id set before this point.
    charge->setCreditCardID(card->id());
    const QDate today = set.today.date();
    // The 6th is one day past the card's closing day of 5, which moves the charge on to the
    // following statement. If today is 3 March, the charge is dated 6 March, three days ahead.
    charge->setDate(QDate(today.year(), today.month(), std::min(6, today.daysInMonth())).startOfDay());
    // The date is read back and dereferenced here, so it must be set first.
    charge->setBilledMonth(Expense::billedMonth(*charge->date(), card));

    const struct { const char *name; double amount; qint16 day; const char *category; const char *method; bool onCard; } bills[] = {
        {"Streaming bundle", 18, 22, "OTT", "credit card", true},
        {"Phone plan", 35, 3, "Phone", "cash", false},
    };
    int index = 0;
    for (const auto &b : bills) {
        auto *bill = set.context.insert<Bill>();
        bill->setId(set.uuid(QStringLiteral("ledger-bill/%1").arg(index++)));
        bill->setName(QString::fromLatin1(b.name));
        bill->setAmount(b.amount);
        bill->setDueDay(b.day);
        bill->setCategory(QString::fromLatin1(b.category));
        bill->setPaymentMethod(QString::fromLatin1(b.method));
        // The payment method is plain text and links nothing; this flag decides whether the bill
        // points at the card.
        if (b.onCard)
            bill->setCreditCardID(card->id());
        bill->setCreatedAt(set.daysFrom(-90));
    }
    // Used twice: as the month the bills are paid for, and as the base of the purchase date of the
    // last holding.
    const QDateTime month = ledger::monthStart(set.today);
    for (Bill *bill : set.context.fetch<Bill>()) {
        // Matching is by exact name. "Streaming bundle" is passed over here, so the set keeps an
        // unpaid bill next to the paid ones.
        if (bill->name() == QStringLiteral("Rent") || bill->name() == QStringLiteral("Phone plan"))
            ledger::markBillPaid(set.context, *bill, month, {card});
    }

    const struct { const char *name; double price; const char *cycle; const char *status; int renewsIn; } subscriptions[] = {
        {"Cloud storage", 29.97, "quarterly", "active", 24},
        {"News digest", 96, "annual", "active", 140},
        {"Language course", 12.5, "monthly", "paused", 3},
    };
    // Numbering restarts for each kind of record; the prefix in the name keeps the identifiers
    // apart.
    index = 0;
    for (const auto &s : subscriptions) {
        auto *subscription = set.context.insert<Subscription>();
        subscription->setId(set.uuid(QStringLiteral("ledger-sub/%1").arg(index++)));
        subscription->setName(QString::fromLatin1(s.name));
        subscription->setPrice(s.price);
        subscription->setBillingCycle(QString::fromLatin1(s.cycle));
        subscription->setStatus(QString::fromLatin1(s.status));
        subscription->setPaymentMethod(QStringLiteral("debit"));
        subscription->setRenewalDate(set.daysFrom(s.renewsIn));
        // The index has already moved on when the id was made, so the three rows get -79, -78 and
        // -77 days rather than starting at -80.
        subscription->setCreatedAt(set.daysFrom(-80 + index));
    }

    // A row gives either units with prices or a lump sum in invested; the unused side stays 0.
    const struct { const char *name; const char *type; double units, buy, current, invested, rate; int boughtDaysAgo; } holdings[] = {
        {"Index fund ETF", "stock", 40, 92.5, 104.2, 0, 0, 420},
        {"Bluechip growth fund", "mutualFund", 120, 31.4, 36.9, 0, 0, 300},
        {"Bitcoin", "crypto", 0.05, 41000, 38200, 0, 0, 200},
        {"Bank deposit 2027", "fixedDeposit", 0, 0, 0, 5000, 7.1, 365},
        {"Holiday flat share", "realEstate", 0, 0, 0, 25000, 0, 900},
        {"Monthly index buy", "stock", 2, 103.8, 104.2, 0, 0, 0},
    };
    index = 0;
    for (const auto &h : holdings) {
        auto *investment = set.context.insert<Investment>();
        investment->setId(set.uuid(QStringLiteral("holding/%1").arg(index++)));
        investment->setName(QString::fromLatin1(h.name));
        investment->setInvestmentType(QString::fromLatin1(h.type));
        investment->setUnits(h.units);
        investment->setBuyPrice(h.buy);
        investment->setCurrentPrice(h.current);
        // A lump sum wins when there is one, as with the deposit's 5000. Otherwise the cost is
        // units times buying price: 40 at 92.5 gives 3700.
        investment->setInvestedAmount(h.invested > 0 ? h.invested : h.units * h.buy);
        investment->setInterestRate(h.rate);
        // Zero days ago stands for a purchase tied to the current month: it is placed one day
        // after the month's start instead of being counted back from today.
        investment->setBuyDate(h.boughtDaysAgo == 0 ? month.addDays(1) : set.daysFrom(-h.boughtDaysAgo));
        investment->setStatus(QStringLiteral("active"));
        investment->setCreatedAt(set.daysFrom(-h.boughtDaysAgo - 1 + index));
    }
}
