/*
 * Builds calendar records for tests around a fixed present. Each helper creates one object in the
 * fixture's context, gives it a fresh id, fills its fields and returns the pointer for further
 * changes. Parents come first, since milestones and subtasks are linked to the goal or task passed
 * in. No helper calls save, so a test that depends on saving must do it itself.
 */
#pragma once

#include "model/Bill.h"
#include "model/CalendarSubtask.h"
#include "model/CalendarTask.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/Step.h"
#include "model/Subscription.h"
#include "model/TaskCategory.h"
#include "tests/StoreFixture.h"

#include <QUuid>

// "Now" is Monday 10 March 2025, 12:00.
class CalendarFixture : public StoreFixture
{
protected:
    CalendarFixture()
        : StoreFixture(at(2025, 3, 10))
    {
    }

    Goal *addGoal(const QDateTime &created, std::optional<QDateTime> deadline = {})
    {
        Goal *g = Goal::create(context());
        g->setId(QUuid::createUuid());
        // Every goal gets this same title, so tell goals apart by pointer or id.
        g->setTitle(QStringLiteral("Goal"));
        g->setCreatedAt(created);
        g->setDeadline(deadline);
        return g;
    }

    Milestone *addMilestone(Goal *goal, const std::optional<QString> &frequency,
                            std::optional<QDateTime> due = {}, int order = 0)
    {
        Milestone *m = Milestone::create(context());
        m->setId(QUuid::createUuid());
        m->setTitle(QStringLiteral("Milestone %1").arg(order));
        m->setFrequency(frequency);
        m->setDueDate(due);
        // Narrowed to 16 bits while the title keeps the full int, so stay within 32767.
        m->setOrder(qint16(order));
        m->setGoal(goal);
        return m;
    }

    CalendarTask *addTask(const QString &title, const QDateTime &day, const std::optional<QString> &repeat = {},
                          std::optional<QDateTime> until = {})
    {
        CalendarTask *t = CalendarTask::create(context());
        t->setId(QUuid::createUuid());
        t->setTitle(title);
        // Drops the time of day: 10 March 15:30 is stored as the start of 10 March.
        t->setDate(day.date().startOfDay());
        t->setCreatedAt(nextCreatedAt(1000));
        t->setRepeatFrequency(repeat);
        t->setRepeatUntil(until);
        return t;
    }

    CalendarSubtask *addSubtask(CalendarTask *task, const QString &title, bool done = false)
    {
        CalendarSubtask *s = CalendarSubtask::create(context());
        s->setId(QUuid::createUuid());
        s->setTitle(title);
        s->setIsCompleted(done);
        s->setCreatedAt(nextCreatedAt(1000));
        s->setTask(task);
        return s;
    }

    Bill *addBill(const QString &name, int dueDay)
    {
        Bill *b = Bill::create(context());
        b->setId(QUuid::createUuid());
        b->setName(name);
        b->setDueDay(qint16(dueDay));
        // Fixed amount: three bills add up to 150.
        b->setAmount(50);
        return b;
    }
};
