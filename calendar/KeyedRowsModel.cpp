#include "calendar/KeyedRowsModel.h"

#include <QSet>

#include <algorithm>

namespace {
QString keyOf(const QVariantMap &row)
{
    return row.value(QStringLiteral("key")).toString();
}
} // namespace

KeyedRowsModel::KeyedRowsModel(const QByteArrayList &roles, QObject *parent)
    : QAbstractListModel(parent)
    , m_roles(roles)
{
    if (!m_roles.contains("key"))
        m_roles.prepend("key");
}

int KeyedRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant KeyedRowsModel::data(const QModelIndex &index, int role) const
{
    const int field = role - Qt::UserRole - 1;
    if (!index.isValid() || index.row() >= m_rows.size() || field < 0 || field >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(QString::fromLatin1(m_roles.at(field)));
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, m_roles.at(i));
    return names;
}

int KeyedRowsModel::indexOf(const QString &key) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (keyOf(m_rows.at(i)) == key)
            return i;
    return -1;
}

QVariantMap KeyedRowsModel::get(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariantMap();
}

void KeyedRowsModel::setRows(const QList<QVariantMap> &rows)
{
    const int oldCount = count();
    QSet<QString> wanted;
    for (const QVariantMap &r : rows)
        wanted.insert(keyOf(r));

    for (int i = static_cast<int>(m_rows.size()) - 1; i >= 0; --i) {
        if (wanted.contains(keyOf(m_rows.at(i))))
            continue;
        int first = i;
        while (first > 0 && !wanted.contains(keyOf(m_rows.at(first - 1))))
            --first;
        beginRemoveRows({}, first, i);
        m_rows.remove(first, i - first + 1);
        endRemoveRows();
        i = first;
    }

    QSet<QString> present;
    present.reserve(m_rows.size());
    for (const QVariantMap &r : std::as_const(m_rows))
        present.insert(keyOf(r));

    for (int i = 0; i < rows.size(); ++i) {
        const QVariantMap &target = rows.at(i);
        const QString key = keyOf(target);
        if (i < m_rows.size() && keyOf(m_rows.at(i)) == key) {
            if (m_rows.at(i) != target) {
                m_rows[i] = target;
                emit dataChanged(index(i), index(i));
            }
            continue;
        }
        if (!present.contains(key)) {
            // A run of new rows goes in as one insertion: a view then lays
            // out once, not once per row, when a long list fills up.
            qsizetype end = i + 1;
            while (end < rows.size() && !present.contains(keyOf(rows.at(end))))
                ++end;
            beginInsertRows({}, i, int(end - 1));
            m_rows.insert(i, end - i, QVariantMap());
            std::copy(rows.begin() + i, rows.begin() + end, m_rows.begin() + i);
            endInsertRows();
            i = int(end - 1);
            continue;
        }
        // Rows above i are final, so a row already present lies further down.
        int from = i + 1;
        while (from < m_rows.size() && keyOf(m_rows.at(from)) != key)
            ++from;
        if (from == m_rows.size()) { // a key given twice: the second is a row of its own
            beginInsertRows({}, i, i);
            m_rows.insert(i, target);
            endInsertRows();
            continue;
        }
        beginMoveRows({}, from, from, {}, i);
        m_rows.move(from, i);
        endMoveRows();
        if (m_rows.at(i) != target) {
            m_rows[i] = target;
            emit dataChanged(index(i), index(i));
        }
    }
    if (count() != oldCount)
        emit countChanged();
}
