#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QList>
#include <QVariantMap>

#include <functional>
#include <QtQml/qqmlregistration.h>

// A live list whose rows are plain maps named by a "key" field. setRows
// brings it to a new list with the fewest row changes (remove, move, insert,
// update in place), so a delegate keeps its hover, expansion and typed text
// while its row stays. Each map field is a role of the same name.
class KeyedRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows belong to a view model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit KeyedRowsModel(const QByteArrayList &roles, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return static_cast<int>(m_rows.size()); }

    void setRows(const QList<QVariantMap> &rows);
    [[nodiscard]] const QList<QVariantMap> &rows() const { return m_rows; }
    [[nodiscard]] int indexOf(const QString &key) const;
    // A field worked out from its row only when a delegate reads it, for a
    // field that costs and that few rows show. The row itself must carry
    // whatever changes the field, so that the row updates when it does.
    void setComputedField(const QByteArray &role, std::function<QVariant(const QVariantMap &)> compute);
    // The row as a map, for tests and tools.
    Q_INVOKABLE QVariantMap get(int row) const;

signals:
    void countChanged();

private:
    QByteArrayList m_roles;
    QList<QVariantMap> m_rows;
    QList<QString> m_keys; // the rows' keys, in step with m_rows
    QHash<QString, std::function<QVariant(const QVariantMap &)>> m_computed;
};
