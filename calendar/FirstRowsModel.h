#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The first `limit` rows of another model, following its changes. A long
// list placed in a page (not a view of its own) makes a delegate for each
// row it shows; this lets it make only the rows it has reached and stand a
// spacer for the rest, raising the limit as the page scrolls. The rows shown
// are always the source's first min(limit, source rows): a row that an
// insertion or a move pushes past the limit leaves, one it brings within it
// comes, and the rows that stay keep their delegates.
//
// A list model of its own rather than one of Qt's proxies: a page makes
// several of these each time it is shown, and hooking a Qt proxy up to its
// source costs more than the rows it then shows.
class FirstRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *sourceModel READ sourceModel WRITE setSourceModel NOTIFY sourceModelChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit FirstRowsModel(QObject *parent = nullptr);

    [[nodiscard]] QAbstractItemModel *sourceModel() const { return m_source; }
    void setSourceModel(QAbstractItemModel *source);
    [[nodiscard]] int limit() const { return m_limit; }
    void setLimit(int limit);
    [[nodiscard]] int count() const { return int(m_shown.size()); }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void sourceModelChanged();
    void limitChanged();
    void countChanged();

private:
    // Brings the rows shown to the source's first min(limit, rows), in the
    // fewest removals, moves and insertions.
    void follow();
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);

    QPointer<QAbstractItemModel> m_source;
    QList<QMetaObject::Connection> m_sourceConnections;
    // The source rows shown, in order; kept as persistent indexes so that
    // after a change of the source the rows that stayed can be told apart
    // from the ones that went.
    QList<QPersistentModelIndex> m_shown;
    int m_limit = 0;
    bool m_resetting = false;
};
