#pragma once

#include "model/Bill.h"
#include "model/CalendarSubtask.h"
#include "model/CalendarTask.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/Step.h"
#include "model/StoreModel.h"
#include "model/Subscription.h"
#include "model/TaskCategory.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/store/ObjectContext.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

// An in-memory store, fresh settings and "now" pinned (Europe/Berlin, as
// every C++ test runs) to Monday 10 March 2025, 12:00.
class CalendarFixture : public ::testing::Test
{
protected:
    static QDateTime at(int y, int m, int d, int h = 12, int min = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min));
    }

    CalendarFixture()
        : clock(at(2025, 3, 10))
    {
        UserDefaults::setStandard(std::make_unique<MemoryUserDefaults>());
        SqliteStore::Options options;
        options.inMemory = true;
        m_context = std::move(openObjectStore(storeModel(), options).context);
    }

    ObjectContext &context() { return *m_context; }

    Goal *addGoal(const QDateTime &created, std::optional<QDateTime> deadline = {})
    {
        Goal *g = Goal::create(*m_context);
        g->setId(QUuid::createUuid());
        g->setTitle(QStringLiteral("Goal"));
        g->setCreatedAt(created);
        g->setDeadline(deadline);
        return g;
    }

    Milestone *addMilestone(Goal *goal, const std::optional<QString> &frequency,
                            std::optional<QDateTime> due = {}, int order = 0)
    {
        Milestone *m = Milestone::create(*m_context);
        m->setId(QUuid::createUuid());
        m->setTitle(QStringLiteral("Milestone %1").arg(order));
        m->setFrequency(frequency);
        m->setDueDate(due);
        m->setOrder(qint16(order));
        m->setGoal(goal);
        return m;
    }

    CalendarTask *addTask(const QString &title, const QDateTime &day, const std::optional<QString> &repeat = {},
                          std::optional<QDateTime> until = {})
    {
        CalendarTask *t = CalendarTask::create(*m_context);
        t->setId(QUuid::createUuid());
        t->setTitle(title);
        t->setDate(day.date().startOfDay());
        t->setCreatedAt(Clock::now().addSecs(-1000 + ++m_created));
        t->setRepeatFrequency(repeat);
        t->setRepeatUntil(until);
        return t;
    }

    CalendarSubtask *addSubtask(CalendarTask *task, const QString &title, bool done = false)
    {
        CalendarSubtask *s = CalendarSubtask::create(*m_context);
        s->setId(QUuid::createUuid());
        s->setTitle(title);
        s->setIsCompleted(done);
        s->setCreatedAt(Clock::now().addSecs(-1000 + ++m_created));
        s->setTask(task);
        return s;
    }

    Bill *addBill(const QString &name, int dueDay)
    {
        Bill *b = Bill::create(*m_context);
        b->setId(QUuid::createUuid());
        b->setName(name);
        b->setDueDay(qint16(dueDay));
        b->setAmount(50);
        return b;
    }

    ScopedClock clock;

private:
    std::unique_ptr<ObjectContext> m_context;
    int m_created = 0;
};
