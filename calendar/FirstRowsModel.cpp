#include "calendar/FirstRowsModel.h"

FirstRowsModel::FirstRowsModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &FirstRowsModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &FirstRowsModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &FirstRowsModel::countChanged);
}

// Connected once the proxy has connected its own handling of each change, so
// the window is set right after the proxy has followed the change.
void FirstRowsModel::setSourceModel(QAbstractItemModel *source)
{
    for (const QMetaObject::Connection &c : std::as_const(m_sourceConnections))
        disconnect(c);
    m_sourceConnections.clear();
    QSortFilterProxyModel::setSourceModel(source);
    if (!source)
        return;
    auto refilter = [this] { invalidateRowsFilter(); };
    m_sourceConnections = {connect(source, &QAbstractItemModel::rowsInserted, this, refilter),
                           connect(source, &QAbstractItemModel::rowsRemoved, this, refilter),
                           connect(source, &QAbstractItemModel::rowsMoved, this, refilter),
                           connect(source, &QAbstractItemModel::layoutChanged, this, refilter)};
}

void FirstRowsModel::setLimit(int limit)
{
    limit = std::max(0, limit);
    if (limit == m_limit)
        return;
    m_limit = limit;
    // Rows that come within the limit are inserted and those that leave it
    // removed; the rows that stay keep their delegates.
    invalidateRowsFilter();
    emit limitChanged();
}

bool FirstRowsModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return !sourceParent.isValid() && sourceRow < m_limit;
}
