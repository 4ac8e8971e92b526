/*
 * Turns a full new list into the smallest single block of row changes that matching keys at both
 * ends allow. setRows is the one writer; the other methods read the rows it left, finding a role's
 * value by looking up the role's name in the row's map. Views rely on each begin and end call
 * enclosing exactly the change it announces.
 */
#include "finance/FinanceRowsModel.h"

namespace {

QString keyOf(const QVariantMap &row)
{
    // A row without a key yields an empty string, so two such rows compare as the same row.
    return row.value(QStringLiteral("key")).toString();
}

} // namespace

FinanceRowsModel::FinanceRowsModel(const QByteArrayList &roles, QObject *parent)
    : QAbstractListModel(parent)
    , m_roles(roles)
{
}

int FinanceRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FinanceRowsModel::data(const QModelIndex &index, int role) const
{
    // Roles are numbered from Qt::UserRole in constructor order, the same numbering roleNames()
    // publishes.
    const int column = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= count() || column < 0 || column >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(QString::fromLatin1(m_roles.at(column)));
}

QHash<int, QByteArray> FinanceRowsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles.at(i));
    return names;
}

QVariantMap FinanceRowsModel::get(int row) const
{
    return row >= 0 && row < count() ? m_rows.at(row) : QVariantMap();
}

void FinanceRowsModel::setRows(QList<QVariantMap> rows)
{
    const qsizetype oldCount = m_rows.size();
    const qsizetype newCount = rows.size();
    qsizetype head = 0;
    while (head < oldCount && head < newCount && keyOf(m_rows.at(head)) == keyOf(rows.at(head)))
        ++head;
    qsizetype tail = 0;
    // Bounded by what the head left over, so no row is counted at both ends. Keys A B C D becoming
    // A B X D give head 2 and tail 1: one row is removed and one inserted, both at index 2.
    while (tail < oldCount - head && tail < newCount - head
           && keyOf(m_rows.at(oldCount - 1 - tail)) == keyOf(rows.at(newCount - 1 - tail)))
        ++tail;

    // Shared rows first, in place, while their positions are still the old ones.
    auto refresh = [this, &rows](qsizetype oldRow, qsizetype newRow) {
        if (m_rows.at(oldRow) != rows.at(newRow)) {
            m_rows[oldRow] = rows.at(newRow);
            emit dataChanged(index(int(oldRow)), index(int(oldRow)));
        }
    };
    for (qsizetype i = 0; i < head; ++i)
        refresh(i, i);
    for (qsizetype i = 0; i < tail; ++i)
        refresh(oldCount - 1 - i, newCount - 1 - i);

    const qsizetype removed = oldCount - head - tail;
    if (removed > 0) {
        beginRemoveRows({}, int(head), int(head + removed - 1));
        m_rows.remove(head, removed);
        endRemoveRows();
    }
    const qsizetype inserted = newCount - head - tail;
    if (inserted > 0) {
        beginInsertRows({}, int(head), int(head + inserted - 1));
        // Empty maps open the gap in one shift, and the new rows are then moved in before
        // endInsertRows lets views read them.
        m_rows.insert(head, inserted, QVariantMap());
        for (qsizetype i = 0; i < inserted; ++i)
            m_rows[head + i] = std::move(rows[head + i]);
        endInsertRows();
    }
    if (oldCount != newCount)
        emit countChanged();
}
