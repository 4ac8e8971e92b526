#pragma once

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

// The first `limit` rows of another model, following its changes. A long
// list placed in a page (not a view of its own) makes a delegate for each
// row it shows; this lets it make only the rows it has reached and stand a
// spacer for the rest, raising the limit as the page scrolls. The rows shown
// are always the source's first min(limit, source rows): a row that an
// insertion or a move pushes past the limit leaves, one it brings within it
// comes.
class FirstRowsModel : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit FirstRowsModel(QObject *parent = nullptr);

    [[nodiscard]] int limit() const { return m_limit; }
    void setLimit(int limit);
    [[nodiscard]] int count() const { return rowCount(); }
    void setSourceModel(QAbstractItemModel *source) override;

signals:
    void limitChanged();
    void countChanged();

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_limit = 0;
    QList<QMetaObject::Connection> m_sourceConnections;
};
