/*
 * Holds property values by key between the loss of one row object and the making of the next.
 * setListed() must have named a key before keep() accepts it.
 */
#include "theme/RowStateStore.h"

#include <QVariant>

void RowStateStore::keep(const QString &key, QObject *row, const QStringList &fields)
{
    if (!row || !m_listed.contains(key))
        return;
    QVariantMap state;
    for (const QString &field : fields)
        state.insert(field, row->property(field.toUtf8().constData()));
    m_kept.insert(key, state);
}

bool RowStateStore::restore(const QString &key, QObject *row)
{
    const auto found = m_kept.constFind(key);
    if (!row || found == m_kept.cend())
        return false;
    // Copied out and erased before any property is set, so a change handler that calls keep()
    // cannot disturb the loop below.
    const QVariantMap state = *found;
    m_kept.erase(found);
    for (auto it = state.cbegin(); it != state.cend(); ++it)
        row->setProperty(it.key().toUtf8().constData(), it.value());
    return true;
}

void RowStateStore::setListed(const QSet<QString> &keys)
{
    m_listed = keys;
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (m_listed.contains(it.key()))
            ++it;
        else
            it = m_kept.erase(it);
    }
}
