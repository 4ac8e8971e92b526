#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// A list shown two to a line: each row of this model is one line of a
// two-column grid and carries the source's rows 2n and 2n + 1 (the second
// empty on an odd last line). A line is laid out as tall as its taller card,
// so every card takes the height of its own content instead of one height
// for the whole grid, while lines are still built only as they come into
// view. A change in the source updates only the lines it touches; lines are
// added or removed only at the end, so the cards on screen keep their state.
class RowPairsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *source READ source WRITE setSource NOTIFY sourceChanged)

public:
    enum Roles { FirstRole = Qt::UserRole + 1, SecondRole, HasSecondRole };

    explicit RowPairsModel(QObject *parent = nullptr);

    [[nodiscard]] QAbstractItemModel *source() const { return m_source; }
    void setSource(QAbstractItemModel *source);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Lines of a list of `count` rows.
    [[nodiscard]] static int lineCount(int count) { return count <= 0 ? 0 : (count + 1) / 2; }

signals:
    void sourceChanged();

private:
    [[nodiscard]] QVariantMap rowValues(int sourceRow) const;
    // The source's row count changed or rows moved from `firstRow` on.
    void resync(int firstRow);

    QPointer<QAbstractItemModel> m_source;
    int m_lines = 0;
};
