#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The milestone cards of one goal page, one row per milestone in its order.
// Rows are matched by milestone id on every refresh, so a card keeps its
// delegate (and its animations) while its figures or steps change.
class MilestoneListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by GoalDetailViewModel")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    struct StepRow
    {
        QString stepId;
        QString title;     // "Untitled Step" when the step has none
        bool isCompleted = false;
        int priority = 2;
        QString inputType; // the raw text the step reads as
    };
    struct Row
    {
        QString milestoneId;
        QString label;      // the frequency, else the title
        QString title;      // the stored title, for the delete dialog
        QString frequency;  // a recognised frequency's raw text, else ""
        bool isCompleted = false;
        QString countText;  // "2/5"
        double progress = 0;
        bool isExpanded = false;
        QList<StepRow> steps;
        bool operator==(const Row &) const = default;
    };

    enum Role {
        MilestoneIdRole = Qt::UserRole + 1,
        LabelRole,
        TitleRole,
        FrequencyRole,
        IsCompletedRole,
        CountTextRole,
        ProgressRole,
        IsExpandedRole,
        StepsRole,
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }
    void setRows(const QList<Row> &rows);

signals:
    void countChanged();

private:
    QList<Row> m_rows;
};

inline bool operator==(const MilestoneListModel::StepRow &a, const MilestoneListModel::StepRow &b)
{
    return a.stepId == b.stepId && a.title == b.title && a.isCompleted == b.isCompleted
        && a.priority == b.priority && a.inputType == b.inputType;
}
