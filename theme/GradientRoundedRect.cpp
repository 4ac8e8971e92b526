#include "theme/GradientRoundedRect.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QBrush gradientBrush(const QRectF &rect, const QVariantList &colors, bool horizontal)
{
    if (colors.size() == 1)
        return QBrush(colors.first().value<QColor>());
    QLinearGradient gradient(rect.topLeft(), horizontal ? rect.topRight() : rect.bottomRight());
    for (qsizetype i = 0; i < colors.size(); ++i)
        gradient.setColorAt(double(i) / double(colors.size() - 1), colors[i].value<QColor>());
    return QBrush(gradient);
}

} // namespace

GradientRoundedRect::GradientRoundedRect(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GradientRoundedRect::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    emit appearanceChanged();
    update();
}

void GradientRoundedRect::setFillColors(const QVariantList &colors)
{
    if (colors == m_fillColors)
        return;
    m_fillColors = colors;
    emit appearanceChanged();
    update();
}

void GradientRoundedRect::setBorderColors(const QVariantList &colors)
{
    if (colors == m_borderColors)
        return;
    m_borderColors = colors;
    emit appearanceChanged();
    update();
}

void GradientRoundedRect::setBorderWidth(qreal width)
{
    if (qFuzzyCompare(width, m_borderWidth))
        return;
    m_borderWidth = width;
    emit appearanceChanged();
    update();
}

void GradientRoundedRect::setHorizontal(bool horizontal)
{
    if (horizontal == m_horizontal)
        return;
    m_horizontal = horizontal;
    emit appearanceChanged();
    update();
}

void GradientRoundedRect::paint(QPainter *painter)
{
    const QRectF rect = boundingRect();
    if (rect.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const qreal r = qMin(m_radius, qMin(rect.width(), rect.height()) / 2);
    if (!m_fillColors.isEmpty()) {
        painter->setBrush(gradientBrush(rect, m_fillColors, m_horizontal));
        painter->drawRoundedRect(rect, r, r);
    }
    if (!m_borderColors.isEmpty() && m_borderWidth > 0) {
        // Outer shape less the inset shape: a ring that stays inside the edge.
        QPainterPath ring;
        ring.addRoundedRect(rect, r, r);
        const qreal w = m_borderWidth;
        const QRectF inner = rect.adjusted(w, w, -w, -w);
        const qreal ir = qMax<qreal>(0, r - w);
        QPainterPath hole;
        hole.addRoundedRect(inner, ir, ir);
        painter->setBrush(gradientBrush(rect, m_borderColors, m_horizontal));
        painter->drawPath(ring.subtracted(hole));
    }
}
