#pragma once

#include "platform/notifications/NotificationCenter.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class Goal;
class ObjectContext;

// Daily reminders of goal deadlines: at each reminder time one notification
// lists the goals whose deadline passed unfinished, another those due within
// seven days. Each reschedule replaces the whole set of this application's
// deadline reminders; the centre's pending list is the only record of them.
class NotificationScheduler : public QObject
{
    Q_OBJECT
public:
    static inline const QString overduePrefix = QStringLiteral("deadline-overdue-");
    static inline const QString upcomingPrefix = QStringLiteral("deadline-upcoming-");

    explicit NotificationScheduler(NotificationCenter &center, QObject *parent = nullptr);

    // The process's scheduler over NotificationCenter::current(), created on
    // first use. Tests install their own (or none to drop back).
    [[nodiscard]] static NotificationScheduler &shared();
    static void setShared(std::unique_ptr<NotificationScheduler> scheduler);

    [[nodiscard]] NotificationCenter &center() const { return m_center; }

    // Returns at once. When the centre has listed its pending requests, the
    // own ones are removed and new ones built from the context's goals are
    // added, on this object's thread. Only the newest reschedule (or removal)
    // takes effect when several overlap.
    // From then on the reminders follow the goals: every save that touches a
    // goal or what its progress is made of, and every reset of the context,
    // schedules them again with the same times, so no reminder names a goal
    // that is gone or misses a new one.
    void rescheduleDeadlineReminders(const QList<QDateTime> &times, ObjectContext *context);
    // Removes every pending deadline reminder (notifications turned off) and
    // stops following the goals.
    void removeDeadlineReminders();

    struct DeadlineGoals
    {
        QList<Goal *> overdue;
        QList<Goal *> upcoming;
    };
    // Non-archived goals with a deadline, earliest first: overdue when the
    // deadline is before now and the goal is unfinished; upcoming when it
    // lies from now to seven calendar days ahead, both ends included.
    [[nodiscard]] static DeadlineGoals fetchDeadlineGoals(const ObjectContext &context, const QDateTime &now);
    [[nodiscard]] static bool isWithinUpcomingWindow(const Goal &goal, const QDateTime &now, const QDateTime &weekAhead);
    // 0, 1 or 2 requests per time (overdue first), identified by the time's
    // index; triggers on the time's local hour and minute, daily.
    [[nodiscard]] static QList<NotificationRequest> buildReminderRequests(const QList<QDateTime> &times,
                                                                          const QList<Goal *> &overdue,
                                                                          const QList<Goal *> &upcoming);
    // The first five titles joined by ", ", then " +N more" for the rest.
    [[nodiscard]] static QString reminderBody(const QList<Goal *> &goals);
    [[nodiscard]] static bool isOwnIdentifier(const QString &identifier);

signals:
    // A reschedule or removal has reached the centre (tests wait for it).
    void remindersReplaced();

private:
    void removeOwn(const QList<NotificationRequest> &pending);
    void follow(const QList<QDateTime> &times, ObjectContext *context);
    void stopFollowing();
    void goalsChanged();

    QPointer<ObjectContext> m_followed;
    QList<QDateTime> m_followedTimes;
    QList<QMetaObject::Connection> m_followConnections;
    bool m_followUpQueued = false;

    NotificationCenter &m_center;
    quint64 m_generation = 0;
};
