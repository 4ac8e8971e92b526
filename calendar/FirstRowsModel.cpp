#include "calendar/FirstRowsModel.h"

#include <algorithm>

FirstRowsModel::FirstRowsModel(QObject *parent) : QAbstractListModel(parent) {}

void FirstRowsModel::setSourceModel(QAbstractItemModel *source)
{
    if (source == m_source)
        return;
    beginResetModel();
    for (const QMetaObject::Connection &c : std::as_const(m_sourceConnections))
        disconnect(c);
    m_sourceConnections.clear();
    m_shown.clear();
    m_source = source;
    if (source) {
        auto follow = [this] { this->follow(); };
        m_sourceConnections = {
            connect(source, &QAbstractItemModel::rowsInserted, this, follow),
            connect(source, &QAbstractItemModel::rowsRemoved, this, follow),
            connect(source, &QAbstractItemModel::rowsMoved, this, follow),
            connect(source, &QAbstractItemModel::layoutChanged, this, follow),
            connect(source, &QAbstractItemModel::dataChanged, this, &FirstRowsModel::sourceDataChanged),
            connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                    [this] {
                        beginResetModel();
                        m_resetting = true;
                        m_shown.clear();
                    }),
            connect(source, &QAbstractItemModel::modelReset, this,
                    [this] {
                        const int wanted = std::min(m_limit, m_source->rowCount());
                        for (int row = 0; row < wanted; ++row)
                            m_shown.append(QPersistentModelIndex(m_source->index(row, 0)));
                        m_resetting = false;
                        endResetModel();
                        emit countChanged();
                    }),
            // The persistent indexes are already void by then; what is left
            // is to show nothing.
            connect(source, &QObject::destroyed, this,
                    [this] {
                        beginResetModel();
                        m_shown.clear();
                        m_sourceConnections.clear();
                        endResetModel();
                        emit countChanged();
                    }),
        };
        const int wanted = std::min(m_limit, source->rowCount());
        for (int row = 0; row < wanted; ++row)
            m_shown.append(QPersistentModelIndex(source->index(row, 0)));
    }
    endResetModel();
    emit sourceModelChanged();
    emit countChanged();
}

void FirstRowsModel::setLimit(int limit)
{
    limit = std::max(0, limit);
    if (limit == m_limit)
        return;
    m_limit = limit;
    follow();
    emit limitChanged();
}

int FirstRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FirstRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    return m_shown.at(index.row()).data(role);
}

QHash<int, QByteArray> FirstRowsModel::roleNames() const
{
    return m_source ? m_source->roleNames() : QHash<int, QByteArray>();
}

void FirstRowsModel::follow()
{
    if (m_resetting)
        return;
    const int before = count();
    const int wanted = m_source ? std::min(m_limit, m_source->rowCount()) : 0;

    // Rows that left the source or fell past the limit go, in runs, the
    // last first so that the runs before keep their places.
    auto gone = [&](qsizetype i) {
        const QPersistentModelIndex &shown = m_shown.at(i);
        return !shown.isValid() || shown.row() >= wanted;
    };
    for (qsizetype last = m_shown.size() - 1; last >= 0;) {
        if (!gone(last)) {
            --last;
            continue;
        }
        qsizetype first = last;
        while (first > 0 && gone(first - 1))
            --first;
        beginRemoveRows({}, int(first), int(last));
        m_shown.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }

    // The rows that stayed take the source's order: one moved there moves
    // here, keeping its delegate. Most changes move nothing, and a long
    // section scrolled far shows many rows, so the order is checked first.
    const bool inOrder = std::is_sorted(m_shown.cbegin(), m_shown.cend(),
                                        [](const QPersistentModelIndex &a, const QPersistentModelIndex &b) {
                                            return a.row() < b.row();
                                        });
    for (qsizetype i = 0; !inOrder && i < m_shown.size(); ++i) {
        qsizetype earliest = i;
        for (qsizetype j = i + 1; j < m_shown.size(); ++j)
            if (m_shown.at(j).row() < m_shown.at(earliest).row())
                earliest = j;
        if (earliest == i)
            continue;
        beginMoveRows({}, int(earliest), int(earliest), {}, int(i));
        m_shown.move(earliest, i);
        endMoveRows();
    }

    // The source's first rows not shown yet come in at their places, in
    // runs. The rows shown are now in order and all within the first
    // `wanted`, so a gap lies before the next one shown.
    for (int row = 0; row < wanted;) {
        const int next = row < m_shown.size() ? m_shown.at(row).row() : wanted;
        if (next == row) {
            ++row;
            continue;
        }
        beginInsertRows({}, row, next - 1);
        for (int r = row; r < next; ++r)
            m_shown.insert(r, QPersistentModelIndex(m_source->index(r, 0)));
        endInsertRows();
        row = next;
    }

    if (count() != before)
        emit countChanged();
}

void FirstRowsModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                       const QList<int> &roles)
{
    if (topLeft.parent().isValid())
        return;
    int first = -1;
    int last = -1;
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        const int row = m_shown.at(i).row();
        if (row < topLeft.row() || row > bottomRight.row())
            continue;
        if (first < 0)
            first = int(i);
        last = int(i);
    }
    if (first >= 0)
        emit dataChanged(index(first), index(last), roles);
}
