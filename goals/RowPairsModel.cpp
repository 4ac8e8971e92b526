/*
 * Maps a flat source model onto lines of two by arithmetic alone: line n reads source rows 2n and
 * 2n + 1 when asked, and only the line count is cached. Signals from the source reach a lambda or
 * resync, which turn row numbers into line numbers and announce them to the views. The cached
 * count changes only between a begin and an end call, so what the views were told and what
 * rowCount returns agree.
 */
#include "goals/RowPairsModel.h"

RowPairsModel::RowPairsModel(QObject *parent) : QAbstractListModel(parent) {}

void RowPairsModel::setSource(QAbstractItemModel *source)
{
    if (m_source == source)
        return;
    beginResetModel();
    // Also drops the lambda connections below, since this object is their context; otherwise the
    // old source would go on changing the lines of the new one.
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    m_lines = source ? lineCount(source->rowCount()) : 0;
    if (source) {
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &top, const QModelIndex &bottom) {
                    const int first = top.row() / 2;
                    const int last = std::min(bottom.row() / 2, m_lines - 1);
                    if (first <= last)
                        emit dataChanged(index(first), index(last));
                });
        connect(source, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first) { resync(first); });
        connect(source, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first) { resync(first); });
        connect(source, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex &, int start, int end, const QModelIndex &, int row) {
                    resync(std::min(start, row));
                    Q_UNUSED(end)
                });
        connect(source, &QAbstractItemModel::modelReset, this, [this] { resync(0); });
        connect(source, &QAbstractItemModel::layoutChanged, this, [this] { resync(0); });
        // By the time a source says it is gone, m_source already reads null,
        // so setSource(nullptr) would see no change and leave the lines
        // claiming rows that no longer exist.
        connect(source, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_lines = 0;
            endResetModel();
            emit sourceChanged();
        });
    }
    endResetModel();
    emit sourceChanged();
}

void RowPairsModel::resync(int firstRow)
{
    // Counting afresh lets one path serve inserts, removals, moves and resets. Going from 5 rows
    // to 6 keeps 3 lines, so nothing is inserted and only the refresh below runs.
    const int lines = m_source ? lineCount(m_source->rowCount()) : 0;
    if (lines > m_lines) {
        beginInsertRows({}, m_lines, lines - 1);
        m_lines = lines;
        endInsertRows();
    } else if (lines < m_lines) {
        beginRemoveRows({}, lines, m_lines - 1);
        m_lines = lines;
        endRemoveRows();
    }
    // One row inserted at 2 pushes each later row into the other half of a line, so the refresh
    // runs to the end and not just over the touched line.
    const int first = std::max(0, firstRow / 2);
    if (first < m_lines)
        emit dataChanged(index(first), index(m_lines - 1));
}

int RowPairsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_lines;
}

QVariantMap RowPairsModel::rowValues(int sourceRow) const
{
    QVariantMap values;
    if (!m_source || sourceRow < 0 || sourceRow >= m_source->rowCount())
        return values;
    const QModelIndex at = m_source->index(sourceRow, 0);
    const auto roles = m_source->roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        values.insert(QString::fromUtf8(it.value()), m_source->data(at, it.key()));
    // Inserted after the roles, so it replaces a source role of the same name.
    values.insert(QStringLiteral("sourceRow"), sourceRow);
    return values;
}

QVariant RowPairsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines)
        return {};
    switch (role) {
    case FirstRole:
        return rowValues(index.row() * 2);
    case SecondRole:
        return rowValues(index.row() * 2 + 1);
    case HasSecondRole:
        return m_source && index.row() * 2 + 1 < m_source->rowCount();
    default:
        return {};
    }
}

QHash<int, QByteArray> RowPairsModel::roleNames() const
{
    return {{FirstRole, "first"}, {SecondRole, "second"}, {HasSecondRole, "hasSecond"}};
}
