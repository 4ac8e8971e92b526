/*
 * Serves milestone rows to a view and updates them with the smallest signals it can. A new list is
 * compared with the current one by milestone id, so unchanged rows stay silent, changed ones are
 * refreshed in place, and only rows that came or went are inserted or removed. Each change to the
 * stored rows sits between its begin and end call, as Qt's model contract requires.
 */
#include "goal_detail/MilestoneListModel.h"

#include <QVariantMap>

int MilestoneListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a view asks for children, and a flat list has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MilestoneListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case MilestoneIdRole:
        return row.milestoneId;
    case LabelRole:
        return row.label;
    case TitleRole:
        return row.title;
    case FrequencyRole:
        return row.frequency;
    case IsCompletedRole:
        return row.isCompleted;
    case CountTextRole:
        return row.countText;
    case ProgressRole:
        return row.progress;
    case IsExpandedRole:
        return row.isExpanded;
    case StepsRole: {
        // The steps are converted to maps on each read, because QML can read map keys but not the
        // fields of a plain struct.
        QVariantList steps;
        for (const StepRow &s : row.steps) {
            steps.append(QVariantMap{
                {QStringLiteral("stepId"), s.stepId},
                {QStringLiteral("title"), s.title},
                {QStringLiteral("isCompleted"), s.isCompleted},
                {QStringLiteral("priority"), s.priority},
                {QStringLiteral("inputType"), s.inputType},
            });
        }
        return steps;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> MilestoneListModel::roleNames() const
{
    return {
        {MilestoneIdRole, "milestoneId"},
        {LabelRole, "label"},
        {TitleRole, "title"},
        {FrequencyRole, "frequency"},
        {IsCompletedRole, "isCompleted"},
        {CountTextRole, "countText"},
        {ProgressRole, "progress"},
        {IsExpandedRole, "isExpanded"},
        {StepsRole, "steps"},
    };
}

void MilestoneListModel::setRows(const QList<Row> &rows)
{
    // Walk both lists by id: drop rows that went, insert rows that came,
    // and refresh the rest in place.
    int i = 0;
    while (i < m_rows.size() || i < rows.size()) {
        if (i >= rows.size()) {
            // The new list is exhausted, so everything from i on is surplus and goes in one step.
            beginRemoveRows({}, i, int(m_rows.size()) - 1);
            m_rows.resize(i);
            endRemoveRows();
            break;
        }
        if (i >= m_rows.size()) {
            beginInsertRows({}, i, int(rows.size()) - 1);
            m_rows.append(rows.mid(i));
            endInsertRows();
            break;
        }
        if (m_rows.at(i).milestoneId == rows.at(i).milestoneId) {
            // Rows are compared in full, steps included, so an identical refresh sends no
            // dataChanged.
            if (!(m_rows.at(i) == rows.at(i))) {
                m_rows[i] = rows.at(i);
                emit dataChanged(index(i), index(i));
            }
            ++i;
            continue;
        }
        bool stillThere = false;
        for (const Row &r : rows) {
            if (r.milestoneId == m_rows.at(i).milestoneId) {
                stillThere = true;
                break;
            }
        }
        // From A, B, C to A, C: B is not in the new list and is removed at 1, and C then matches
        // there. The index stays put because the next row moved into its place.
        if (!stillThere) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        } else {
            // From A, B to B, A: B is inserted at 0, giving B, A, B; A then matches at 1 and the
            // old B is trimmed as surplus.
            beginInsertRows({}, i, i);
            m_rows.insert(i, rows.at(i));
            endInsertRows();
            ++i;
        }
    }
    // A reorder can leave duplicates behind the inserted rows; fall back to a
    // reset in that rare case.
    if (m_rows.size() != rows.size()) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    emit countChanged();
}
