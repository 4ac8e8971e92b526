#include "tools/DemoSet.h"

#include "model/BankAccount.h"
#include "model/Bill.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Income.h"
#include "model/Subscription.h"
#include "platform/store/ObjectContext.h"

void fillDemoFinance(DemoSet &set)
{
    // A small ledger: two accounts, a card, bills, a subscription, money in and out.
    auto *checking = set.context.insert<BankAccount>();
    checking->setId(set.uuid(QStringLiteral("bank/checking")));
    checking->setName(QStringLiteral("Everyday Checking"));
    checking->setBalance(3840.55);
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
    subscription->setCreditCardID(card->id());
    subscription->setRenewalDate(set.daysFrom(9));
    subscription->setCreatedAt(set.daysFrom(-100));

    for (int month = 0; month < 6; ++month) {
        const QDateTime payday(QDate(set.today.date().year(), set.today.date().month(), 1).addMonths(-month), QTime(9, 0));
        auto *income = set.context.insert<Income>();
        income->setId(set.uuid(QStringLiteral("income/%1").arg(month)));
        income->setTitle(QStringLiteral("Salary"));
        income->setAmount(4200);
        income->setDate(payday);
        income->setPaymentMethod(QStringLiteral("debit"));
        income->setBankAccountID(checking->id());
        const struct { const char *title; double amount; const char *category; const char *type; } spend[] = {
            {"Groceries", 310.4 + month * 12, "Food", "dynamic"},
            {"Rent", 1250, "Housing", "fixed"},
            {"Dinner out", 68 + month * 5, "Food", "dynamic"},
            {"Running shoes", month == 1 ? 139.0 : 0, "Health", "dynamic"},
        };
        int i = 0;
        for (const auto &s : spend) {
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
            expense->setDate(payday.addDays(3 + i * 4));
            if (QString::fromLatin1(s.type) == QLatin1String("fixed"))
                expense->setBilledMonth(payday);
        }
    }
}
