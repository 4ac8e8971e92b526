#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "goals/GoalListModel.h"
#include "platform/store/ObjectContext.h"
#include "progress/DailyRecordRules.h"

// The dashboard: figures over the goals that are not archived and a quote,
// renewed only by refreshStats (each time the page comes into view), and up
// to six goal cards that follow the store at once.
class DashboardViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int totalGoals READ totalGoals NOTIFY statsChanged)
    Q_PROPERTY(int completedGoals READ completedGoals NOTIFY statsChanged)
    Q_PROPERTY(int activeGoals READ activeGoals NOTIFY statsChanged)
    Q_PROPERTY(double overallProgress READ overallProgress NOTIFY statsChanged)
    Q_PROPERTY(int currentStreak READ currentStreak NOTIFY statsChanged)
    Q_PROPERTY(QString streakText READ streakText NOTIFY statsChanged)
    Q_PROPERTY(QString quoteText READ quoteText NOTIFY statsChanged)
    Q_PROPERTY(QString quoteAuthor READ quoteAuthor NOTIFY statsChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY clockChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY clockChanged)
    // Whether any goal is not archived, hidden ones included.
    Q_PROPERTY(bool hasGoals READ hasGoals NOTIFY hasGoalsChanged)
    // The six newest goals that are not hidden.
    Q_PROPERTY(GoalListModel *goals READ goals CONSTANT)
    Q_PROPERTY(QStringList hiddenGoalIds READ hiddenGoalIds WRITE setHiddenGoalIds NOTIFY hiddenGoalIdsChanged)

public:
    explicit DashboardViewModel(QObject *parent = nullptr);
    explicit DashboardViewModel(ObjectContext *context, QObject *parent = nullptr);
    ~DashboardViewModel() override;

    [[nodiscard]] const DailyRecordRules::DashboardStats &stats() const { return m_stats; }
    [[nodiscard]] int totalGoals() const { return m_stats.totalGoals; }
    [[nodiscard]] int completedGoals() const { return m_stats.completedGoals; }
    [[nodiscard]] int activeGoals() const { return m_stats.activeGoals; }
    [[nodiscard]] double overallProgress() const { return m_stats.overallProgress; }
    [[nodiscard]] int currentStreak() const { return m_stats.currentStreak; }
    [[nodiscard]] QString streakText() const { return DailyRecordRules::streakText(m_stats.currentStreak); }
    [[nodiscard]] int quoteIndex() const { return m_quoteIndex; }
    [[nodiscard]] QString quoteText() const;
    [[nodiscard]] QString quoteAuthor() const;
    [[nodiscard]] QString greeting() const;
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] bool hasGoals() const { return m_hasGoals; }
    [[nodiscard]] GoalListModel *goals() const { return m_goals; }
    [[nodiscard]] QStringList hiddenGoalIds() const;
    void setHiddenGoalIds(const QStringList &ids);

    // Reads the goals again and draws a new quote.
    Q_INVOKABLE void refreshStats();

signals:
    void statsChanged();
    void clockChanged();
    void hasGoalsChanged();
    void hiddenGoalIdsChanged();

private:
    void reloadGoals();
    void armClock();

    QPointer<ObjectContext> m_context;
    DailyRecordRules::DashboardStats m_stats;
    int m_quoteIndex = 0;
    bool m_hasGoals = false;
    GoalListModel *m_goals = nullptr;
    QSet<QString> m_hidden;
    QTimer m_clock;
};
