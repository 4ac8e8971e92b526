#pragma once

#include "model/BankAccount.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Income.h"
#include "model/Investment.h"
#include "model/StoreModel.h"
#include "model/Subscription.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/store/ObjectContext.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

// An in-memory store, fresh settings and "now" pinned (Europe/Berlin, as
// every C++ test runs) to Monday 10 March 2025, 12:00.
class FinanceFixture : public ::testing::Test
{
protected:
    static QDateTime at(int y, int m, int d, int h = 12, int min = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min));
    }

    FinanceFixture()
        : clock(at(2025, 3, 10))
    {
        UserDefaults::setStandard(std::make_unique<MemoryUserDefaults>());
        SqliteStore::Options options;
        options.inMemory = true;
        m_context = std::move(openObjectStore(storeModel(), options).context);
    }

    ObjectContext &context() { return *m_context; }

    BankAccount *addAccount(const QString &name, double balance)
    {
        auto *a = m_context->insert<BankAccount>();
        a->setId(QUuid::createUuid());
        a->setName(name);
        a->setBalance(balance);
        a->setCreatedAt(Clock::now().addSecs(-10000 + ++m_created));
        return a;
    }

    CreditCard *addCard(const QString &name, int closeDay)
    {
        auto *c = m_context->insert<CreditCard>();
        c->setId(QUuid::createUuid());
        c->setName(name);
        c->setStatementCloseDay(qint16(closeDay));
        c->setPaymentDueDay(10);
        c->setCreatedAt(Clock::now());
        return c;
    }

    Expense *addExpense(double amount, const QDateTime &date, const std::optional<QString> &type,
                        const std::optional<QDateTime> &billed = {}, const std::optional<QUuid> &card = {})
    {
        auto *e = m_context->insert<Expense>();
        e->setId(QUuid::createUuid());
        e->setTitle(QStringLiteral("Expense"));
        e->setAmount(amount);
        e->setDate(date);
        e->setExpenseType(type);
        e->setBilledMonth(billed ? *billed : Expense::billedMonth(date, nullptr));
        e->setCreditCardID(card);
        return e;
    }

    Income *addIncome(double amount, const QDateTime &date, const std::optional<QUuid> &account = {})
    {
        auto *i = m_context->insert<Income>();
        i->setId(QUuid::createUuid());
        i->setTitle(QStringLiteral("Salary"));
        i->setAmount(amount);
        i->setDate(date);
        i->setBankAccountID(account);
        return i;
    }

    Investment *addInvestment(const std::optional<QString> &type, double invested,
                              const std::optional<QString> &status = QStringLiteral("active"))
    {
        auto *i = m_context->insert<Investment>();
        i->setId(QUuid::createUuid());
        i->setName(QStringLiteral("Holding"));
        i->setInvestmentType(type);
        i->setInvestedAmount(invested);
        i->setStatus(status);
        i->setCreatedAt(at(2024, 1, 1));
        return i;
    }

    ScopedClock clock;

private:
    std::unique_ptr<ObjectContext> m_context;
    int m_created = 0;
};
