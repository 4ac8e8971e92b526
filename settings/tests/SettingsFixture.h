/*
 * Gives the settings tests a store in memory, empty user defaults and a fixed time, along with
 * helpers that fill the store. The helpers build a tree from the top: a goal first, then its
 * milestones, then their steps, each linked to the parent passed in. Nothing is saved here; a test
 * that depends on a save calls it on context() itself.
 */
#pragma once

#include "model/DailyLog.h"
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
// every C++ test runs) to Wednesday 14 January 2026, 12:00.
class SettingsFixture : public ::testing::Test
{
protected:
    // Local time, with noon as the default, so dates given without a time are whole days apart.
    static QDateTime at(int y, int m, int d, int h = 12, int min = 0, int s = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min, s));
    }
    static QDateTime now() { return at(2026, 1, 14); }

    SettingsFixture()
        : clock(now())
    {
        // The standard defaults are shared by the process, so each test replaces them and sees no
        // value left by an earlier one.
        UserDefaults::setStandard(std::make_unique<MemoryUserDefaults>());
        SqliteStore::Options options;
        options.inMemory = true;
        m_context = std::move(openObjectStore(storeModel(), options).context);
    }

    ObjectContext &context() { return *m_context; }

    Goal *addGoal(const std::optional<QString> &title, std::optional<QDateTime> deadline = {}, double progress = 0)
    {
        Goal *g = Goal::create(*m_context);
        g->setId(QUuid::createUuid());
        g->setTitle(title);
        // Goals all get the same creation time, so it cannot tell them apart.
        g->setCreatedAt(now());
        g->setDeadline(deadline);
        g->setManualProgress(progress);
        return g;
    }

    Milestone *addMilestone(Goal *goal, const std::optional<QString> &title, int order, bool done = false)
    {
        Milestone *m = Milestone::create(*m_context);
        m->setId(QUuid::createUuid());
        m->setTitle(title);
        m->setOrder(qint16(order));
        m->setIsCompleted(done);
        m->setGoal(goal);
        return m;
    }

    Step *addStep(Milestone *milestone, const std::optional<QString> &title, std::optional<QDateTime> created,
                  bool done = false)
    {
        Step *s = Step::create(*m_context);
        s->setId(QUuid::createUuid());
        s->setTitle(title);
        s->setCreatedAt(created);
        s->setIsCompleted(done);
        s->setMilestone(milestone);
        return s;
    }

    DailyLog *addLog(Goal *goal)
    {
        DailyLog *l = DailyLog::create(*m_context);
        l->setId(QUuid::createUuid());
        l->setDate(now());
        l->setGoal(goal);
        return l;
    }

    ScopedClock clock;

private:
    std::unique_ptr<ObjectContext> m_context;
};
