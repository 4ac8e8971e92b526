#pragma once

#include "platform/analytics/AnalyticsEvent.h"

#include <QList>
#include <QString>
#include <QStringList>

// The names the program sends; no other event or parameter exists.
class AnalyticsEvents
{
public:
    static inline const QString appOpen = QStringLiteral("app_open");
    static inline const QString screenView = QStringLiteral("screen_view");
    static inline const QString goalCreated = QStringLiteral("goal_created");
    static inline const QString goalDeleted = QStringLiteral("goal_deleted");
    static inline const QString expenseAdded = QStringLiteral("expense_added");
    static inline const QString incomeAdded = QStringLiteral("income_added");
};

class AnalyticsParameterNames
{
public:
    static inline const QString screenName = QStringLiteral("screen_name");
    static inline const QString category = QStringLiteral("category");
    static inline const QString amountRange = QStringLiteral("amount_range");
};

// The one way program code logs a usage event. Fire and forget: nothing
// waits for it, and no failure comes back.
class AnalyticsService
{
public:
    [[nodiscard]] static AnalyticsService &shared();

    void logEvent(const QString &name, const AnalyticsParameters &parameters = {});

    // The "amount_range" bucket of an expense amount: "under_10", "10_to_50",
    // "50_to_200", "200_to_1000", "1000_plus" (lower bounds inclusive).
    [[nodiscard]] static QString amountRange(double amount);

private:
    AnalyticsService() = default;
};

// While one exists, every event logged through AnalyticsService is kept here
// instead of reaching the client (the innermost recorder wins), so tests can
// check what was sent without touching any file.
class AnalyticsRecorder
{
public:
    AnalyticsRecorder();
    ~AnalyticsRecorder();
    AnalyticsRecorder(const AnalyticsRecorder &) = delete;
    AnalyticsRecorder &operator=(const AnalyticsRecorder &) = delete;

    [[nodiscard]] const QList<AnalyticsEvent> &events() const { return m_events; }
    // Names only, in order: the easiest thing to compare in a test.
    [[nodiscard]] QStringList eventNames() const;
    // Events with this name, in order.
    [[nodiscard]] QList<AnalyticsEvent> events(const QString &name) const;
    void clear() { m_events.clear(); }

private:
    friend class AnalyticsService;
    QList<AnalyticsEvent> m_events;
    AnalyticsRecorder *m_previous = nullptr;
};
