/*
 * Wraps visible children into rows for a QML container, with the row arithmetic in functions that
 * touch no item. Changes to children, width or spacing end in polish(), and Qt Quick then calls
 * updatePolish() once for however many requests came in; that pass places the children, then
 * publishes the implicit size. sizeThatFits and place walk the list with the same wrap test, so a
 * change to one must be made in the other or the reported height stops matching the rows.
 */
#include "theme/FlowLayout.h"

#include <algorithm>
#include <limits>

QSizeF FlowLayoutEngine::sizeThatFits(double proposedWidth, const QList<QSizeF> &children,
                                      double spacing)
{
    const double limit = proposedWidth;
    double x = 0, y = 0, rowHeight = 0;
    for (const QSizeF &child : children) {
        // x already includes the gap after the previous child. With limit 100 and spacing 8, a 40
        // wide child leaves x at 48, so a 52 wide one fits exactly and a 53 wide one wraps.
        if (x > 0 && x + child.width() > limit) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        x += child.width() + spacing;
        rowHeight = std::max(rowHeight, child.height());
    }
    return {limit, y + rowHeight};
}

QList<QPointF> FlowLayoutEngine::place(double minX, double minY, double maxX,
                                       const QList<QSizeF> &children, double spacing)
{
    QList<QPointF> positions;
    positions.reserve(children.size());
    double x = minX, y = minY, rowHeight = 0;
    for (const QSizeF &child : children) {
        if (x + child.width() > maxX && x > minX) {
            x = minX;
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        positions.append({x, y});
        x += child.width() + spacing;
        rowHeight = std::max(rowHeight, child.height());
    }
    return positions;
}

FlowLayout::FlowLayout(QQuickItem *parent) : QQuickItem(parent)
{
}

void FlowLayout::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(spacing, m_spacing))
        return;
    m_spacing = spacing;
    emit spacingChanged();
    scheduleLayout();
}

void FlowLayout::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange) {
        watch(data.item);
        scheduleLayout();
    } else if (change == ItemChildRemovedChange) {
        // Without this a child removed and added again would be connected twice, and a departed
        // one would still trigger passes.
        disconnect(data.item, nullptr, this, nullptr);
        scheduleLayout();
    }
    QQuickItem::itemChange(change, data);
}

void FlowLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height is an output of the pass, so only a width change calls for a new one.
    if (newGeometry.width() != oldGeometry.width())
        scheduleLayout();
}

void FlowLayout::watch(QQuickItem *child)
{
    connect(child, &QQuickItem::implicitWidthChanged, this, &FlowLayout::scheduleLayout);
    connect(child, &QQuickItem::implicitHeightChanged, this, &FlowLayout::scheduleLayout);
    connect(child, &QQuickItem::visibleChanged, this, &FlowLayout::scheduleLayout);
}

void FlowLayout::scheduleLayout()
{
    polish();
}

void FlowLayout::updatePolish()
{
    QList<QQuickItem *> items;
    QList<QSizeF> sizes;
    for (QQuickItem *child : childItems()) {
        if (!child->isVisible())
            continue;
        items.append(child);
        sizes.append({child->implicitWidth(), child->implicitHeight()});
    }
    const QList<QPointF> positions = FlowLayoutEngine::place(0, 0, width(), sizes, m_spacing);
    for (qsizetype i = 0; i < items.size(); ++i) {
        items[i]->setSize(sizes[i]);
        items[i]->setPosition(positions[i]);
    }
    // One unwrapped row is the widest the layout wants; its height follows the
    // width it was given.
    double rowWidth = 0;
    for (const QSizeF &s : sizes)
        rowWidth += s.width();
    // Three children 40 wide with spacing 8 give 120 + 16 = 136; the max keeps an empty list from
    // giving -8.
    rowWidth += m_spacing * std::max<qsizetype>(0, sizes.size() - 1);
    setImplicitWidth(rowWidth);
    // Read after setImplicitWidth, which also sets width() when no explicit width was given.
    const double limit = width() > 0 ? width() : std::numeric_limits<double>::infinity();
    setImplicitHeight(FlowLayoutEngine::sizeThatFits(limit, sizes, m_spacing).height());
}
