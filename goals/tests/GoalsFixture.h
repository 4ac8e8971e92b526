/*
 * Gives each test its own in-memory object store, with the clock pinned to noon on 10 March 2025
 * and empty settings, and offers builders for goals and milestones with steps. The builders only
 * create objects in the context; a test that needs them stored calls save itself. Code that reacts
 * to change announcements is tested by calling settle after the changes.
 */
#pragma once

#include "model/DailyLog.h"
#include "model/Expense.h"
#include "model/Goal.h"
#include "model/GoalCheckIn.h"
#include "model/Milestone.h"
#include "model/Step.h"
#include "model/StoreModel.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/store/ObjectContext.h"

#include <QCoreApplication>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

// An in-memory store, a pinned clock and fresh settings for each test.
class GoalsFixture : public ::testing::Test
{
protected:
    // The clock is pinned in the initialiser list, so the settings and the store are already set
    // up under the fixed time.
    GoalsFixture()
        : m_clock(QDateTime(QDate(2025, 3, 10), QTime(12, 0)))
    {
        UserDefaults::setStandard(std::make_unique<MemoryUserDefaults>());
        SqliteStore::Options options;
        options.inMemory = true;
        OpenedObjectStore opened = openObjectStore(storeModel(), options);
        m_context = std::move(opened.context);
    }

    ObjectContext &context() { return *m_context; }

    // `ageDays` counts back from the pinned time: 5 puts createdAt on 5 March. The title is
    // optional so that a goal without one can be made.
    Goal *addGoal(const std::optional<QString> &title, const std::optional<QString> &category = {},
                  int ageDays = 0, bool archived = false)
    {
        Goal *g = Goal::create(*m_context);
        g->setId(QUuid::createUuid());
        g->setTitle(title);
        g->setCategory(category);
        g->setPriority(2);
        g->setCreatedAt(Clock::now().addDays(-ageDays));
        g->setColorHex(QStringLiteral("#4F46E5"));
        g->setMomentumState(QStringLiteral("coasting"));
        g->setIsArchived(archived);
        return g;
    }

    // The first `done` steps are completed: 4 steps with 2 done completes steps 0 and 1.
    // `completed` marks the milestone itself and is independent of its steps.
    Milestone *addMilestone(Goal *goal, int steps, int done, bool completed = false)
    {
        Milestone *m = Milestone::create(*m_context);
        m->setId(QUuid::createUuid());
        m->setGoal(goal);
        m->setIsCompleted(completed);
        m->setCreatedAt(Clock::now());
        for (int i = 0; i < steps; ++i) {
            Step *s = Step::create(*m_context);
            s->setId(QUuid::createUuid());
            s->setMilestone(m);
            s->setIsCompleted(i < done);
            // One second apart, so that sorting by creation time gives the order in which the
            // steps were made.
            s->setCreatedAt(Clock::now().addSecs(i));
        }
        return m;
    }

    // Lets the context announce what changed, as the event loop would.
    void settle()
    {
        // Comes first so that anything the announcements queue is delivered by the event
        // processing that follows.
        m_context->processPendingChanges();
        QCoreApplication::processEvents();
    }

    // Declared before the context and so destroyed after it: the time stays pinned while the
    // context is torn down.
    ScopedClock m_clock;
    std::unique_ptr<ObjectContext> m_context;
};
