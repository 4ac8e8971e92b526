/*
 * Gives the ledger tests a store and settings held in memory, a clock that stands still, and
 * helpers that insert ready-filled model objects. GoogleTest builds a new fixture for each test,
 * so the objects, the settings and the counter behind the creation times start over. The
 * constructor pins the clock, then replaces the standard settings, then opens the store. The add
 * helpers insert into that one context and return the object without saving, so a test that needs
 * saved rows calls save itself.
 */
#pragma once

#include "model/Bill.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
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
class LedgerFixture : public ::testing::Test
{
protected:
    static QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min, s));
    }

    LedgerFixture()
        : clock(at(2025, 3, 10, 12))
    {
        UserDefaults::setStandard(std::make_unique<MemoryUserDefaults>());
        SqliteStore::Options options;
        options.inMemory = true;
        m_context = std::move(openObjectStore(storeModel(), options).context);
    }

    ObjectContext &context() { return *m_context; }

    // Bills added at one clock time share one creation time, unlike the objects stamped with
    // m_created, so a test of their order must rest on the due day. Leaving out `method` gives a
    // bill with no payment method, not a cash one.
    Bill *addBill(const QString &name, double amount, int dueDay, const std::optional<QString> &method = {},
                  const std::optional<QUuid> &cardId = {})
    {
        Bill *b = Bill::create(*m_context);
        b->setId(QUuid::createUuid());
        b->setName(name);
        b->setAmount(amount);
        b->setDueDay(qint16(dueDay));
        b->setCategory(QStringLiteral("Rent"));
        b->setPaymentMethod(method);
        b->setCreditCardID(cardId);
        b->setCreatedAt(Clock::now());
        return b;
    }

    CreditCard *addCard(const QString &name, int closeDay, int dueDay)
    {
        CreditCard *c = CreditCard::create(*m_context);
        c->setId(QUuid::createUuid());
        c->setName(name);
        c->setStatementCloseDay(qint16(closeDay));
        c->setPaymentDueDay(qint16(dueDay));
        // The pinned clock would give equal creation times, so the counter sets them a second
        // apart: 12:00:01 for the first object, 12:00:02 for the next. Cards, subscriptions and
        // holdings share it.
        c->setCreatedAt(Clock::now().addSecs(++m_created));
        return c;
    }

    // `card` must not be null, as its id is read here.
    Expense *addCardExpense(const CreditCard *card, double amount, const QDateTime &date)
    {
        Expense *e = Expense::create(*m_context);
        e->setId(QUuid::createUuid());
        e->setAmount(amount);
        e->setDate(date);
        e->setCreditCardID(card->id());
        e->setPaymentMethod(QStringLiteral("creditCard"));
        e->setExpenseType(QStringLiteral("dynamic"));
        // The billed month is worked out from the date and the card's days as they are now; a test
        // that wants another one sets it afterwards.
        e->setBilledMonth(Expense::billedMonth(date, card));
        return e;
    }

    Subscription *addSubscription(double price, const std::optional<QString> &cycle,
                                  const std::optional<QString> &status)
    {
        Subscription *s = Subscription::create(*m_context);
        s->setId(QUuid::createUuid());
        s->setName(QStringLiteral("Sub"));
        s->setPrice(price);
        s->setBillingCycle(cycle);
        s->setStatus(status);
        s->setCreatedAt(Clock::now().addSecs(++m_created));
        return s;
    }

    Investment *addHolding(const std::optional<QString> &type, double units, double buyPrice, double currentPrice,
                           double invested = 0, double rate = 0, std::optional<QDateTime> bought = {},
                           std::optional<QString> status = QStringLiteral("active"))
    {
        Investment *i = Investment::create(*m_context);
        i->setId(QUuid::createUuid());
        i->setName(QStringLiteral("Holding"));
        i->setInvestmentType(type);
        i->setUnits(units);
        i->setBuyPrice(buyPrice);
        i->setCurrentPrice(currentPrice);
        i->setInvestedAmount(invested);
        i->setInterestRate(rate);
        i->setBuyDate(bought);
        i->setStatus(status);
        i->setCreatedAt(Clock::now().addSecs(++m_created));
        return i;
    }

    // Declared before m_context, so time is pinned before the store opens and stays pinned until
    // the store is gone. Tests move it with clock.set().
    ScopedClock clock;

private:
    std::unique_ptr<ObjectContext> m_context;
    int m_created = 0;
};
