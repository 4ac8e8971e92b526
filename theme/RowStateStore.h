#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the user is doing in a list row (an editor open, text typed, a card
// expanded), kept by the row's record key while the list shows that record.
// Lists build only the rows in view, so a row scrolled out is destroyed; it
// leaves its state here and the row made for it again takes it back. The
// owner names the keys still listed after every re-read, and the state of a
// record that left the list goes with it.
class RowStateStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Kept by a view model")
public:
    using QObject::QObject;

    // Keeps the named properties of the row under its key, while the key is
    // listed; a row of a key no longer listed leaves nothing.
    Q_INVOKABLE void keep(const QString &key, QObject *row, const QStringList &fields);
    // Gives the row what was kept for its key and forgets it; false when
    // nothing was kept.
    Q_INVOKABLE bool restore(const QString &key, QObject *row);

    // The keys the list shows now; the state of every other key is dropped.
    void setListed(const QSet<QString> &keys);
    [[nodiscard]] bool isListed(const QString &key) const { return m_listed.contains(key); }
    [[nodiscard]] int keptCount() const { return int(m_kept.size()); }
    [[nodiscard]] QVariantMap kept(const QString &key) const { return m_kept.value(key); }

private:
    QSet<QString> m_listed;
    QHash<QString, QVariantMap> m_kept;
};
