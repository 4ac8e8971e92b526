#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <optional>
#include <QtQml/qqmlregistration.h>

// One live list of goals for the goals page: the filtered active goals or the
// achieved ones. Rows carry every figure a row or card draws, worked out when
// the list is refreshed; a refresh moves, inserts, removes and updates only
// the rows that changed, so a delegate keeps its hover and selection state.
class GoalListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists belong to GoalsViewModel")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    struct Row
    {
        QString objectId;
        QString titleText;     // the title, or "Untitled Goal"
        bool isHidden = false; // masked on the active tab
        QString categoryText;  // the category, or "Personal"
        QString colorHex;      // the colour text, or "#8B5CF6"
        int priority = 2;      // 1, 2 or 3; anything else shows medium
        QString momentum;      // "accelerating", "coasting" or "stalling"
        double progress = 0.0;
        int percent = 0;
        qint64 streak = 0;
        bool hasDeadline = false;
        int daysRemaining = 0;
        bool needsMoney = false;
        QString moneyText;     // "<saved>/<target>"
        int completedMilestones = 0;
        int milestoneCount = 0;
        QString completedByText; // achieved rows only
        bool isSelected = false;
        double appearDelay = 0.0;
        // When daysRemaining may next change (ms since the epoch), if ever.
        std::optional<qint64> daysChangeMsecs;
        // Sort keys of the Sort menu.
        qint64 deadlineMsecs = 0;
        int storedPriority = 0;
        bool operator==(const Row &) const = default;
    };

    enum Roles {
        ObjectIdRole = Qt::UserRole + 1,
        TitleRole,
        DisplayTitleRole,
        HiddenRole,
        CategoryRole,
        ColorHexRole,
        GoalColorRole,
        PriorityRole,
        MomentumRole,
        ProgressRole,
        PercentTextRole,
        StreakRole,
        HasDeadlineRole,
        DaysRemainingRole,
        CardDeadlineTextRole,
        RowDeadlineTextRole,
        DeadlineToneRole,
        NeedsMoneyRole,
        MoneyTextRole,
        EffortTextRole,
        CompletedByTextRole,
        SelectedRole,
        AppearDelayRole,
    };
    Q_ENUM(Roles)

    explicit GoalListModel(QObject *parent = nullptr);
    ~GoalListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return static_cast<int>(m_rows.size()); }

    // Brings the list to the given rows with the fewest row changes.
    void setRows(const QList<Row> &rows);
    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }
    [[nodiscard]] int indexOf(const QString &objectId) const;
    Q_INVOKABLE QString objectIdAt(int row) const;

    // "overdue" below 0 days, "soon" for 0 to 6, "later" from 7.
    [[nodiscard]] static QString deadlineTone(int days);

signals:
    void countChanged();

private:
    QList<Row> m_rows;
};
