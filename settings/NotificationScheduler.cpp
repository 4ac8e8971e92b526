/*
 * Keeps the notification centre's pending deadline reminders in step with the goals. A reschedule
 * or a removal asks the centre for its pending requests, returns to this object's thread through a
 * queued call and deletes the requests whose identifier has one of the two prefixes; a reschedule
 * then fetches the goals and adds fresh requests. Both paths share one generation counter, so a
 * later call cancels an earlier one whose answer is still on its way. Saves and resets of the
 * followed context lead back into the same reschedule through goalsChanged.
 */
#include "settings/NotificationScheduler.h"

#include "model/Expense.h"
#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/Step.h"
#include "platform/Clock.h"
#include "platform/store/ObjectContext.h"

#include <QPointer>

namespace {

// Hands out the owning pointer itself, so shared() can fill it and setShared() can replace or
// empty it.
std::unique_ptr<NotificationScheduler> &sharedSlot()
{
    static std::unique_ptr<NotificationScheduler> scheduler;
    return scheduler;
}

constexpr int kTitlesInBody = 5;

} // namespace

NotificationScheduler::NotificationScheduler(NotificationCenter &center, QObject *parent)
    : QObject(parent)
    , m_center(center)
{
}

NotificationScheduler &NotificationScheduler::shared()
{
    auto &slot = sharedSlot();
    if (!slot)
        slot = std::make_unique<NotificationScheduler>(NotificationCenter::current());
    return *slot;
}

void NotificationScheduler::setShared(std::unique_ptr<NotificationScheduler> scheduler)
{
    // The scheduler held before is destroyed here, so a reference taken earlier from shared() must
    // not be used afterwards.
    sharedSlot() = std::move(scheduler);
}

bool NotificationScheduler::isOwnIdentifier(const QString &identifier)
{
    return identifier.startsWith(overduePrefix) || identifier.startsWith(upcomingPrefix);
}

void NotificationScheduler::rescheduleDeadlineReminders(const QList<QDateTime> &times, ObjectContext *context)
{
    follow(times, context);
    // Two quick calls take, say, generations 1 and 2. When the answer to the first arrives,
    // m_generation is already 2 and it returns before removing or adding anything.
    const quint64 generation = ++m_generation;
    QPointer<NotificationScheduler> self(this);
    QPointer<ObjectContext> store(context);
    // The centre may answer on a thread of its own; the store belongs to this
    // thread, so everything after the listing runs here.
    m_center.pendingRequests([self, store, times, generation](QList<NotificationRequest> pending) {
        if (!self)
            return;
        // Queued even if the centre answers on this thread, so the work waits for the event loop
        // instead of running inside the pendingRequests call.
        QMetaObject::invokeMethod(self.data(), [self, store, times, generation, pending] {
            if (!self || generation != self->m_generation)
                return;
            // Must come before the adds: new requests reuse identifiers such as
            // "deadline-overdue-0", and removing afterwards would take them out again.
            self->removeOwn(pending);
            // If the context has gone meanwhile, the old reminders are still removed and
            // remindersReplaced is still emitted; only the adds are left out.
            if (store) {
                const DeadlineGoals goals = fetchDeadlineGoals(*store, Clock::now());
                for (const NotificationRequest &request : buildReminderRequests(times, goals.overdue, goals.upcoming))
                    self->m_center.add(request); // a refusal (notifications blocked) is not ours to report
            }
            emit self->remindersReplaced();
        }, Qt::QueuedConnection);
    });
}

void NotificationScheduler::removeDeadlineReminders()
{
    // Clearing m_followed also disarms a follow-up that goalsChanged has already queued, and the
    // new generation below cancels a reschedule still waiting for the centre.
    stopFollowing();
    const quint64 generation = ++m_generation;
    QPointer<NotificationScheduler> self(this);
    m_center.pendingRequests([self, generation](QList<NotificationRequest> pending) {
        if (!self)
            return;
        QMetaObject::invokeMethod(self.data(), [self, generation, pending] {
            if (!self || generation != self->m_generation)
                return;
            self->removeOwn(pending);
            emit self->remindersReplaced();
        }, Qt::QueuedConnection);
    });
}

void NotificationScheduler::follow(const QList<QDateTime> &times, ObjectContext *context)
{
    m_followedTimes = times;
    // goalsChanged passes m_followedTimes itself as times. Returning here keeps that reference
    // away from stopFollowing, which would empty the very list it refers to.
    if (context == m_followed && !m_followConnections.isEmpty())
        return;
    stopFollowing();
    // Set again because stopFollowing has just cleared it.
    m_followedTimes = times;
    m_followed = context;
    if (!context)
        return;
    m_followConnections.append(connect(context, &ObjectContext::didSave, this, [this](const ObjectChanges &changes) {
        // Progress comes from steps, and money goals from their expenses:
        // either can move a goal in or out of the overdue list.
        if (changes.touches<Goal>() || changes.touches<Milestone>() || changes.touches<Step>()
            || changes.touches<Expense>())
            goalsChanged();
    }));
    m_followConnections.append(connect(context, &ObjectContext::didReset, this, &NotificationScheduler::goalsChanged));
}

void NotificationScheduler::stopFollowing()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_followConnections))
        disconnect(connection);
    m_followConnections.clear();
    m_followed.clear();
    m_followedTimes.clear();
}

void NotificationScheduler::goalsChanged()
{
    // Several saves in one turn (an editor saving goal, milestones and steps
    // one by one) make one reschedule.
    if (m_followUpQueued)
        return;
    m_followUpQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before rescheduling, so a change that arrives from here on queues a follow-up of
        // its own.
        m_followUpQueued = false;
        // Null when the context was destroyed or the reminders were removed after this call was
        // queued.
        if (m_followed)
            rescheduleDeadlineReminders(m_followedTimes, m_followed);
    }, Qt::QueuedConnection);
}

void NotificationScheduler::removeOwn(const QList<NotificationRequest> &pending)
{
    QStringList own;
    // Matching by prefix also catches indexes left from a longer list: going from three times to
    // one removes the requests numbered 1 and 2 too.
    for (const NotificationRequest &request : pending)
        if (isOwnIdentifier(request.identifier))
            own.append(request.identifier);
    m_center.removePendingRequests(own);
}

bool NotificationScheduler::isWithinUpcomingWindow(const Goal &goal, const QDateTime &now, const QDateTime &weekAhead)
{
    const auto deadline = goal.deadline();
    return deadline && *deadline >= now && *deadline <= weekAhead;
}

NotificationScheduler::DeadlineGoals NotificationScheduler::fetchDeadlineGoals(const ObjectContext &context,
                                                                               const QDateTime &now)
{
    // Converted to local time first, so the window ends at the same wall time a week later even
    // when a clock change makes that week an hour shorter or longer.
    const QDateTime weekAhead = now.toLocalTime().addDays(7);
    // The filter lets only goals with a deadline through, which is why the comparison and the loop
    // below dereference it unchecked.
    const QList<Goal *> goals = context.fetch<Goal>(
        [](const Goal *g) { return !g->isArchived() && g->deadline().has_value(); },
        [](const Goal *a, const Goal *b) { return *a->deadline() < *b->deadline(); });
    DeadlineGoals out;
    for (Goal *goal : goals) {
        // A finished goal whose deadline has passed fails both tests and lands in neither list. A
        // deadline equal to now counts as upcoming, where progress is not consulted.
        if (*goal->deadline() < now && goal->overallProgress() < 1.0)
            out.overdue.append(goal);
        else if (isWithinUpcomingWindow(*goal, now, weekAhead))
            out.upcoming.append(goal);
    }
    return out;
}

QString NotificationScheduler::reminderBody(const QList<Goal *> &goals)
{
    QStringList titles;
    for (qsizetype i = 0; i < goals.size() && i < kTitlesInBody; ++i)
        titles.append(goals[i]->title().value_or(QStringLiteral("Untitled Goal")));
    QString body = titles.join(QStringLiteral(", "));
    // Seven goals give five titles and " +2 more"; exactly five give no suffix.
    if (goals.size() > kTitlesInBody)
        body += QStringLiteral(" +%1 more").arg(goals.size() - kTitlesInBody);
    return body;
}

QList<NotificationRequest> NotificationScheduler::buildReminderRequests(const QList<QDateTime> &times,
                                                                        const QList<Goal *> &overdue,
                                                                        const QList<Goal *> &upcoming)
{
    QList<NotificationRequest> requests;
    for (qsizetype i = 0; i < times.size(); ++i) {
        // Only the wall-clock time matters; the date stored in each entry is dropped.
        const QTime local = times[i].toLocalTime().time();
        const DailyTrigger trigger{local.hour(), local.minute(), 0, true};
        // With two times, three overdue goals and none upcoming, this yields "deadline-overdue-0"
        // and "deadline-overdue-1", both titled "Overdue Goals (3)". Numbering by index keeps two
        // equal times apart.
        if (!overdue.isEmpty())
            requests.append(NotificationRequest{overduePrefix + QString::number(i),
                                                QStringLiteral("Overdue Goals (%1)").arg(overdue.size()),
                                                reminderBody(overdue), true, trigger});
        if (!upcoming.isEmpty())
            requests.append(NotificationRequest{upcomingPrefix + QString::number(i),
                                                QStringLiteral("Deadlines in 7 days (%1)").arg(upcoming.size()),
                                                reminderBody(upcoming), true, trigger});
    }
    return requests;
}
