#pragma once

#include "calendar/DeadlineRules.h"
#include "calendar/KeyedRowsModel.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class Goal;
#include "platform/store/ObjectContext.h"

// The deadlines page: goal deadlines and money due in four buckets
// (Overdue, Due Today, This Week, Upcoming), worked out on each refresh, and
// a clock for the time-left texts that ticks when one of them changes. Only
// those texts follow the tick; the lists change on refresh alone.
class DeadlinesViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedRowsModel *overdueGoals READ overdueGoals CONSTANT)
    Q_PROPERTY(KeyedRowsModel *todayGoals READ todayGoals CONSTANT)
    Q_PROPERTY(KeyedRowsModel *weekGoals READ weekGoals CONSTANT)
    Q_PROPERTY(KeyedRowsModel *upcomingGoals READ upcomingGoals CONSTANT)
    Q_PROPERTY(KeyedRowsModel *overdueFinance READ overdueFinance CONSTANT)
    Q_PROPERTY(KeyedRowsModel *todayFinance READ todayFinance CONSTANT)
    Q_PROPERTY(KeyedRowsModel *weekFinance READ weekFinance CONSTANT)
    Q_PROPERTY(KeyedRowsModel *upcomingFinance READ upcomingFinance CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY refreshed)
    Q_PROPERTY(double nowMsecs READ nowMsecs NOTIFY ticked)
public:
    explicit DeadlinesViewModel(QObject *parent = nullptr);
    explicit DeadlinesViewModel(ObjectContext *context, QObject *parent = nullptr);
    ~DeadlinesViewModel() override;

    [[nodiscard]] KeyedRowsModel *overdueGoals() const { return m_goals[0]; }
    [[nodiscard]] KeyedRowsModel *todayGoals() const { return m_goals[1]; }
    [[nodiscard]] KeyedRowsModel *weekGoals() const { return m_goals[2]; }
    [[nodiscard]] KeyedRowsModel *upcomingGoals() const { return m_goals[3]; }
    [[nodiscard]] KeyedRowsModel *overdueFinance() const { return m_finance[0]; }
    [[nodiscard]] KeyedRowsModel *todayFinance() const { return m_finance[1]; }
    [[nodiscard]] KeyedRowsModel *weekFinance() const { return m_finance[2]; }
    [[nodiscard]] KeyedRowsModel *upcomingFinance() const { return m_finance[3]; }
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] double nowMsecs() const { return double(m_nowMsecs); }

    Q_INVOKABLE void refresh();
    // "3d 4h left" from the last tick to the deadline.
    Q_INVOKABLE QString timeLeftText(double deadlineMsecs, double nowMsecs) const;
    // Moves the clock to now, as its timer does, and sets the timer for the
    // next time a goal's time-left text changes.
    void tick();
    // When the clock ticks next (ms since the epoch, on the program's clock).
    [[nodiscard]] qint64 nextTickMsecs() const { return m_nextTickMsecs; }

    // The longest the clock sleeps: a machine waking from sleep or a clock
    // set forward moves "now" without the timer noticing, and this bounds
    // how long a text stays behind.
    static constexpr qint64 kLongestWaitMsecs = 60'000;

signals:
    void refreshed();
    void ticked();

private:
    QPointer<ObjectContext> m_context;
    KeyedRowsModel *m_goals[4] = {};
    KeyedRowsModel *m_finance[4] = {};
    QTimer m_clock;
    qint64 m_nowMsecs = 0;
    qint64 m_nextTickMsecs = 0;
};
