#pragma once

#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QSizeF>

// Places children left to right at their ideal sizes and wraps to a new row
// when the next child would pass the trailing edge, like words in a line.
// The first child of a row never wraps, so a child wider than the limit gets
// a row of its own and overflows; a child ending exactly on the edge stays.
class FlowLayoutEngine
{
public:
    // The size wanted for a proposed width (infinity: one row; the reported
    // width is then infinity too).
    [[nodiscard]] static QSizeF sizeThatFits(double proposedWidth, const QList<QSizeF> &children,
                                             double spacing);
    // Top-left corners of the children inside bounds of that left edge and
    // width, starting at top.
    [[nodiscard]] static QList<QPointF> place(double minX, double minY, double maxX,
                                              const QList<QSizeF> &children, double spacing);
};

// The QML container over the engine. Children are measured at their implicit
// size; the layout's own implicit height follows its width, and its implicit
// width is the width of one unwrapped row.
class FlowLayout : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit FlowLayout(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);

signals:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    void watch(QQuickItem *child);
    void scheduleLayout();

    qreal m_spacing = 8;
};
