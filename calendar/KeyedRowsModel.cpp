/*
 * Holds a list of rows, each a map of named fields identified by its "key", and turns a new list
 * into row removals, moves, insertions and data changes. Views therefore keep the rows whose key
 * stays. The rows and their keys are kept in two parallel lists that must change together. A field
 * may also be computed from the row when it is read.
 */
#include "calendar/KeyedRowsModel.h"

#include <QSet>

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
    // Done before any role number is given out, since those follow the positions in this list.
    if (!m_roles.contains("key"))
        m_roles.prepend("key");
}

int KeyedRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant KeyedRowsModel::data(const QModelIndex &index, int role) const
{
    // Undoes the numbering of roleNames: Qt::UserRole + 1 is field 0. Built-in roles such as
    // Qt::DisplayRole come out negative and give an empty value.
    const int field = role - Qt::UserRole - 1;
    if (!index.isValid() || index.row() >= m_rows.size() || field < 0 || field >= m_roles.size())
        return {};
    const QString name = QString::fromLatin1(m_roles.at(field));
    const QVariantMap &row = m_rows.at(index.row());
    // A computed field wins over a stored one of the same name.
    const auto computed = m_computed.constFind(name);
    return computed != m_computed.cend() ? (*computed)(row) : row.value(name);
}

void KeyedRowsModel::setComputedField(const QByteArray &role, std::function<QVariant(const QVariantMap &)> compute)
{
    m_computed.insert(QString::fromLatin1(role), std::move(compute));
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
    return int(m_keys.indexOf(key));
}

QVariantMap KeyedRowsModel::get(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // A copy, so computed values are never written into the stored row.
    QVariantMap map = m_rows.at(row);
    for (auto it = m_computed.cbegin(); it != m_computed.cend(); ++it)
        map.insert(it.key(), it.value()(map));
    return map;
}

void KeyedRowsModel::setRows(const QList<QVariantMap> &rows)
{
    const int oldCount = count();
    QList<QString> keys;
    keys.reserve(rows.size());
    for (const QVariantMap &r : rows)
        keys.append(keyOf(r));
    // A page's first fill: nothing to keep, so the list is shared whole
    // rather than hashed and inserted row by row.
    if (oldCount == 0) {
        if (rows.isEmpty())
            return;
        beginInsertRows({}, 0, int(rows.size()) - 1);
        m_rows = rows;
        m_keys = std::move(keys);
        endInsertRows();
        emit countChanged();
        return;
    }
    const QSet<QString> wanted(keys.cbegin(), keys.cend());

    // Rows that leave, from the bottom so indexes stay valid.
    for (int i = count() - 1; i >= 0; --i) {
        if (wanted.contains(m_keys.at(i)))
            continue;
        // Widens to the whole run of leaving rows: going from A B C D to A D removes rows 1 to 2
        // in one step.
        int first = i;
        while (first > 0 && !wanted.contains(m_keys.at(first - 1)))
            --first;
        beginRemoveRows({}, first, i);
        m_rows.remove(first, i - first + 1);
        m_keys.remove(first, i - first + 1);
        endRemoveRows();
        i = first;
    }

    // Walk the target order: rows above i are final, so a row already present
    // lies further down and moves up; new rows go in, a run of them at once
    // (a new day brings a whole list of them).
    const QSet<QString> staying(m_keys.cbegin(), m_keys.cend());
    // Example: A B C becoming C X A has already lost B. C moves from 1 to 0, X is inserted at 1,
    // and A is then in place.
    for (int i = 0; i < rows.size(); ++i) {
        const QString &key = keys.at(i);
        if (i < m_keys.size() && m_keys.at(i) == key) {
            if (m_rows.at(i) != rows.at(i)) {
                m_rows[i] = rows.at(i);
                emit dataChanged(index(i), index(i));
            }
            continue;
        }
        // The set spares new keys a search through the list, and the search starts below i because
        // the rows above are settled.
        const int from = staying.contains(key) ? int(m_keys.indexOf(key, i + 1)) : -1;
        if (from < 0) {
            int last = i;
            while (last + 1 < rows.size() && !staying.contains(keys.at(last + 1)))
                ++last;
            beginInsertRows({}, i, last);
            for (int j = i; j <= last; ++j) {
                m_rows.insert(j, rows.at(j));
                m_keys.insert(j, keys.at(j));
            }
            endInsertRows();
            // The loop's own step then goes on to the row after the run.
            i = last;
            continue;
        }
        // The row only ever moves up, so i means the same place to beginMoveRows and to
        // QList::move.
        beginMoveRows({}, from, from, {}, i);
        m_rows.move(from, i);
        m_keys.move(from, i);
        endMoveRows();
        // A row that moved may have new contents as well. Naming no roles tells views that any of
        // them may have changed, computed ones included.
        if (m_rows.at(i) != rows.at(i)) {
            m_rows[i] = rows.at(i);
            emit dataChanged(index(i), index(i));
        }
    }
    if (count() != oldCount)
        emit countChanged();
}
