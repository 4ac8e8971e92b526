/*
 * Puts finance records straight into the test store, each with a fresh random id, so that tests
 * start from known data. The helpers return the inserted object for further changes. They bypass
 * the ledger: an income that names an account leaves that account's balance as it was.
 */
#pragma once

#include "model/BankAccount.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Income.h"
#include "model/Investment.h"
#include "model/Subscription.h"
#include "tests/StoreFixture.h"

#include <QUuid>

// "Now" is Monday 10 March 2025, 12:00.
class FinanceFixture : public StoreFixture
{
protected:
    FinanceFixture()
        : StoreFixture(at(2025, 3, 10))
    {
    }

    BankAccount *addAccount(const QString &name, double balance)
    {
        auto *a = context().insert<BankAccount>();
        a->setId(QUuid::createUuid());
        a->setName(name);
        a->setBalance(balance);
        a->setCreatedAt(nextCreatedAt(10000));
        return a;
    }

    CreditCard *addCard(const QString &name, int closeDay)
    {
        auto *c = context().insert<CreditCard>();
        c->setId(QUuid::createUuid());
        c->setName(name);
        c->setStatementCloseDay(qint16(closeDay));
        c->setPaymentDueDay(10);
        c->setCreatedAt(Clock::now());
        return c;
    }

    // Pass nullopt as the type for an expense that is neither fixed nor dynamic.
    Expense *addExpense(double amount, const QDateTime &date, const std::optional<QString> &type,
                        const std::optional<QDateTime> &billed = {}, const std::optional<QUuid> &card = {})
    {
        auto *e = context().insert<Expense>();
        e->setId(QUuid::createUuid());
        e->setTitle(QStringLiteral("Expense"));
        e->setAmount(amount);
        e->setDate(date);
        e->setExpenseType(type);
        // The fallback ignores the card argument: an expense of 28 March is billed in March even
        // with a card given. A test that needs a card's later statement month must pass billed
        // itself.
        e->setBilledMonth(billed ? *billed : Expense::billedMonth(date, nullptr));
        e->setCreditCardID(card);
        return e;
    }

    Income *addIncome(double amount, const QDateTime &date, const std::optional<QUuid> &account = {})
    {
        auto *i = context().insert<Income>();
        i->setId(QUuid::createUuid());
        i->setTitle(QStringLiteral("Salary"));
        i->setAmount(amount);
        i->setDate(date);
        i->setBankAccountID(account);
        return i;
    }

    // Leaving out the status gives an active holding, while an explicit nullopt stores none. The
    // creation date is fixed more than a year before the fixture's "now".
    Investment *addInvestment(const std::optional<QString> &type, double invested,
                              const std::optional<QString> &status = QStringLiteral("active"))
    {
        auto *i = context().insert<Investment>();
        i->setId(QUuid::createUuid());
        i->setName(QStringLiteral("Holding"));
        i->setInvestmentType(type);
        i->setInvestedAmount(invested);
        i->setStatus(status);
        i->setCreatedAt(at(2024, 1, 1));
        return i;
    }
};
