#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "goals/GoalListModel.h"

#include <functional>
#include <optional>

class Goal;
#include "platform/store/ObjectContext.h"

// The state and actions behind the goals page: the category chip, the Sort
// menu, the editor flag, the search text, the tabs, the selection that opens
// the detail panel and the achieve flow, over two live lists of goals. The
// goal editor works in its context; the goal detail page builds one only to
// hand it to the editor, so building one is cheap until a list is read.
class GoalsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString filterCategory READ filterCategory WRITE setFilterCategory NOTIFY filterCategoryChanged)
    Q_PROPERTY(QString sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)
    Q_PROPERTY(bool showCreateGoal READ showCreateGoal WRITE setShowCreateGoal NOTIFY showCreateGoalChanged)
    Q_PROPERTY(QStringList categories READ categories NOTIFY categoriesChanged)
    Q_PROPERTY(QStringList sortOrders READ sortOrders CONSTANT)

    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool showingArchived READ showingArchived WRITE setShowingArchived NOTIFY showingArchivedChanged)
    Q_PROPERTY(bool isGridMode READ isGridMode WRITE setGridMode NOTIFY gridModeChanged)
    Q_PROPERTY(QStringList hiddenGoalIds READ hiddenGoalIds WRITE setHiddenGoalIds NOTIFY hiddenGoalIdsChanged)

    Q_PROPERTY(GoalListModel *activeGoals READ activeGoals CONSTANT)
    Q_PROPERTY(GoalListModel *archivedGoals READ archivedGoals CONSTANT)
    Q_PROPERTY(int archivedCount READ archivedCount NOTIFY archivedCountChanged)
    Q_PROPERTY(QString emptyStateText READ emptyStateText NOTIFY searchTextChanged)

    Q_PROPERTY(QString selectedGoalId READ selectedGoalId NOTIFY selectedGoalChanged)
    Q_PROPERTY(QString selectedGoalTitle READ selectedGoalTitle NOTIFY selectedGoalChanged)

    Q_PROPERTY(bool showAchieveAlert READ showAchieveAlert WRITE setShowAchieveAlert NOTIFY showAchieveAlertChanged)
    Q_PROPERTY(QString achieveAlertMessage READ achieveAlertMessage NOTIFY goalToAchieveChanged)
    Q_PROPERTY(QString goalToAchieveId READ goalToAchieveId NOTIFY goalToAchieveChanged)
    Q_PROPERTY(QString goalToAchieveTitle READ goalToAchieveTitle NOTIFY goalToAchieveChanged)
    Q_PROPERTY(bool showAddAchievementForGoal READ showAddAchievementForGoal WRITE setShowAddAchievementForGoal NOTIFY showAddAchievementForGoalChanged)
public:
    enum class SortOrder { Deadline, Priority, Progress, Title, Newest };
    [[nodiscard]] static QString rawValue(SortOrder order);
    // Exact, case-sensitive: any other text is no order.
    [[nodiscard]] static std::optional<SortOrder> sortOrderFromRaw(const QString &raw);

    static inline const QString viewModeKey = QStringLiteral("goalsViewMode");

    // Works on the store's view context unless given another one.
    explicit GoalsViewModel(QObject *parent = nullptr);
    explicit GoalsViewModel(ObjectContext *context, QObject *parent = nullptr);
    ~GoalsViewModel() override;

    [[nodiscard]] ObjectContext *context() const { return m_context; }

    [[nodiscard]] QString filterCategory() const { return m_filterCategory; }
    void setFilterCategory(const QString &category);
    [[nodiscard]] QString sortOrder() const { return rawValue(m_sortOrder); }
    [[nodiscard]] SortOrder sortOrderValue() const { return m_sortOrder; }
    void setSortOrder(const QString &raw);
    void setSortOrderValue(SortOrder order);
    [[nodiscard]] bool showCreateGoal() const { return m_showCreateGoal; }
    void setShowCreateGoal(bool show);
    // "All" and then the categories of the active goals in code-point order.
    [[nodiscard]] QStringList categories() const;
    [[nodiscard]] static QStringList sortOrders();

    [[nodiscard]] QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    [[nodiscard]] bool showingArchived() const { return m_showingArchived; }
    void setShowingArchived(bool archived);
    [[nodiscard]] bool isGridMode() const;
    void setGridMode(bool grid);
    [[nodiscard]] QStringList hiddenGoalIds() const;
    void setHiddenGoalIds(const QStringList &ids);

    [[nodiscard]] GoalListModel *activeGoals();
    [[nodiscard]] GoalListModel *archivedGoals();
    [[nodiscard]] int archivedCount();
    [[nodiscard]] QString emptyStateText() const;

    [[nodiscard]] QString selectedGoalId() const { return m_selectedGoalId; }
    [[nodiscard]] QString selectedGoalTitle() const;
    [[nodiscard]] bool showAchieveAlert() const { return m_showAchieveAlert; }
    void setShowAchieveAlert(bool show);
    [[nodiscard]] QString achieveAlertMessage() const;
    [[nodiscard]] QString goalToAchieveId() const { return m_goalToAchieveId; }
    [[nodiscard]] QString goalToAchieveTitle() const;
    [[nodiscard]] bool showAddAchievementForGoal() const { return m_showAddAchievementForGoal; }
    void setShowAddAchievementForGoal(bool show);

    // The figures a goal's row or card draws; amountSaved gives the money
    // saved for a money goal. Other pages that show goal cards use it too.
    // A list reads now once for all its goals: each reading of the local
    // clock is a system call.
    [[nodiscard]] static GoalListModel::Row figuresOf(const Goal &goal,
                                                      const std::function<double(const Goal &)> &amountSaved,
                                                      const QDateTime &now);
    // Whether a goal passes the search and the category chip.
    [[nodiscard]] bool matchesFilters(const Goal &goal) const;
    [[nodiscard]] Goal *goal(const QString &objectId) const;

    // Deletes the goal with its milestones, steps, logs and check-ins, saves
    // (a failure stays pending) and logs "goal_deleted" either way.
    void deleteGoal(Goal &goal);

    // Page actions; goals are named by their store object identifier.
    Q_INVOKABLE void toggleSelection(const QString &objectId);
    // Opens the page on a goal (a click in the sidebar): Active tab, selected.
    Q_INVOKABLE void selectGoal(const QString &objectId);
    Q_INVOKABLE void deleteGoal(const QString &objectId);
    Q_INVOKABLE void requestAchieve(const QString &objectId);
    // Buttons of the achieve alert; they act on the goal it was opened for.
    Q_INVOKABLE void archiveForAchievement();
    Q_INVOKABLE void markComplete();
    Q_INVOKABLE void restoreGoal(const QString &objectId);
    Q_INVOKABLE void deletePermanently(const QString &objectId);

signals:
    void filterCategoryChanged();
    void sortOrderChanged();
    void showCreateGoalChanged();
    void categoriesChanged();
    void searchTextChanged();
    void showingArchivedChanged();
    void gridModeChanged();
    void hiddenGoalIdsChanged();
    void archivedCountChanged();
    void selectedGoalChanged();
    void showAchieveAlertChanged();
    void goalToAchieveChanged();
    void showAddAchievementForGoalChanged();

private:
    void storeChanged();
    // Renews the figures when a shown goal's days remaining next change.
    void armDaysChange(const QList<GoalListModel::Row> &rows);
    void refilter();
    void sortRows(QList<GoalListModel::Row> &rows) const;
    void setSelectedGoalId(const QString &objectId);
    void archive(const QString &objectId);

    QPointer<ObjectContext> m_context;
    QString m_filterCategory = QStringLiteral("All");
    SortOrder m_sortOrder = SortOrder::Deadline;
    bool m_showCreateGoal = false;
    QString m_searchText;
    bool m_showingArchived = false;
    QSet<QString> m_hiddenGoalIds;
    QString m_selectedGoalId;
    QString m_goalToAchieveId;
    bool m_showAchieveAlert = false;
    bool m_showAddAchievementForGoal = false;
    GoalListModel *m_activeGoals = nullptr;
    GoalListModel *m_archivedGoals = nullptr;
    QTimer m_daysChange;
    mutable QStringList m_categoriesCache;
    mutable bool m_categoriesValid = false;
};
