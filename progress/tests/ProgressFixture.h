/*
 * Fills the test store with goals, steps, expenses and logs around a fixed "now". The helpers
 * create objects directly in the context and do not save, so a test that checks hasChanges() has
 * to account for them. Ages count back from Clock::now().
 */
#pragma once

#include "model/Achievement.h"
#include "model/DailyLog.h"
#include "model/Expense.h"
#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/Step.h"
#include "tests/StoreFixture.h"

#include <QUuid>

// "Now" is Tuesday 10 March 2026, 18:45.
class ProgressFixture : public StoreFixture
{
protected:
    ProgressFixture()
        : StoreFixture(at(2026, 3, 10, 18, 45))
    {
    }

    Goal *goal(const QString &title, int createdDaysAgo = 0, qint32 streak = 0, bool archived = false)
    {
        Goal *g = Goal::create(context());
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
    // Public because a test's lambdas call it through a ProgressFixture reference, which protected
    // access from a derived class does not allow; steps() is static and needs no such object.
    void saved(Goal &g, double amount)
    {
        Expense *e = Expense::create(context());
        e->setId(QUuid::createUuid());
        e->setAmount(amount);
        // The expense is tied to its goal by UUID alone, so the goal must already have its id, as
        // goal() ensures.
        e->setGoalID(g.id());
    }

protected:
    DailyLog *log(Goal *g, const std::optional<QDateTime> &date, const QDateTime &createdAt)
    {
        DailyLog *l = DailyLog::create(context());
        l->setId(QUuid::createUuid());
        l->setGoal(g);
        l->setDate(date);
        l->setCreatedAt(createdAt);
        return l;
    }
};
