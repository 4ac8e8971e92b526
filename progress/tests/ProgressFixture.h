#pragma once

#include "model/Achievement.h"
#include "model/DailyLog.h"
#include "model/Expense.h"
#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/Step.h"
#include "model/StoreModel.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/store/ObjectContext.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

// An in-memory store, fresh settings and "now" pinned (Europe/Berlin, as
// every C++ test runs) to Tuesday 10 March 2026, 18:45.
class ProgressFixture : public ::testing::Test
{
protected:
    static QDateTime at(int y, int m, int d, int h = 12, int min = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min));
    }

    ProgressFixture()
        : clock(at(2026, 3, 10, 18, 45))
    {
        UserDefaults::setStandard(std::make_unique<MemoryUserDefaults>());
        SqliteStore::Options options;
        options.inMemory = true;
        m_context = std::move(openObjectStore(storeModel(), options).context);
    }

    [[nodiscard]] ObjectContext &context() const { return *m_context; }

    Goal *goal(const QString &title, int createdDaysAgo = 0, qint32 streak = 0, bool archived = false)
    {
        Goal *g = Goal::create(*m_context);
        g->setId(QUuid::createUuid());
        g->setTitle(title);
        g->setStreak(streak);
        g->setIsArchived(archived);
        g->setCreatedAt(Clock::now().addDays(-createdDaysAgo));
        return g;
    }

    // Gives the goal one milestone with `total` steps of which `done` are
    // completed.
    static void steps(Goal &g, int done, int total)
    {
        ObjectContext &ctx = *g.context();
        Milestone *m = Milestone::create(ctx);
        m->setGoal(&g);
        for (int i = 0; i < total; ++i) {
            Step *s = Step::create(ctx);
            s->setMilestone(m);
            s->setIsCompleted(i < done);
        }
    }

public:
    void saved(Goal &g, double amount)
    {
        Expense *e = Expense::create(*m_context);
        e->setId(QUuid::createUuid());
        e->setAmount(amount);
        e->setGoalID(g.id());
    }

protected:
    DailyLog *log(Goal *g, const std::optional<QDateTime> &date, const QDateTime &createdAt)
    {
        DailyLog *l = DailyLog::create(*m_context);
        l->setId(QUuid::createUuid());
        l->setGoal(g);
        l->setDate(date);
        l->setCreatedAt(createdAt);
        return l;
    }

    ScopedClock clock;
    std::unique_ptr<ObjectContext> m_context;
};
