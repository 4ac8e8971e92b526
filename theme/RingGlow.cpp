/*
 * Paints a blurred arc into an image on the CPU and shows it through a scene graph image node. The
 * setters and a change of size mark the picture stale in m_dirty and ask for an update;
 * updatePaintNode() then renders it again, uploads a new texture and clears the flag. With the
 * flag clear, an update only refits the node's rectangle.
 */
#include "theme/RingGlow.h"

#include "theme/SoftBlur.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>
#include <cmath>

RingGlow::RingGlow(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

template<class T>
void RingGlow::change(T &member, const T &value, void (RingGlow::*notify)())
{
    // An equal value stops here, so rewriting the same number costs no redraw. The member is set
    // before the signal goes out, so handlers read the new value.
    if (member == value)
        return;
    member = value;
    m_dirty = true;
    emit (this->*notify)();
    update();
}

void RingGlow::setProgress(qreal progress) { change(m_progress, progress, &RingGlow::progressChanged); }
void RingGlow::setRadius(qreal radius) { change(m_radius, radius, &RingGlow::radiusChanged); }
void RingGlow::setStrokeWidth(qreal width) { change(m_strokeWidth, width, &RingGlow::strokeWidthChanged); }
void RingGlow::setColor(const QColor &color) { change(m_color, color, &RingGlow::colorChanged); }
void RingGlow::setBlurRadius(qreal radius) { change(m_blurRadius, radius, &RingGlow::blurRadiusChanged); }

void RingGlow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The arc is placed by the item's size, not its position, so a move keeps the texture.
    if (newGeometry.size() != oldGeometry.size()) {
        m_dirty = true;
        update();
    }
}

QImage RingGlow::render(const QSize &size, qreal progress, qreal radius, qreal strokeWidth, const QColor &color,
                        qreal blurRadius)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Progress 0.25 gives 90 degrees: the arc starts at 1440 sixteenths and spans -1440, ending at
    // three o'clock.
    const qreal sweep = std::clamp(progress, 0.0, 1.0) * 360.0;
    if (sweep <= 0 || radius <= 0 || strokeWidth <= 0)
        return image;
    {
        // The inner scope ends the painter before gaussianBlur() works on the same image's pixels.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::FlatCap));
        const QPointF centre(size.width() / 2.0, size.height() / 2.0);
        const QRectF circle(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        // From twelve o'clock, clockwise (QPainter counts sixteenths of a
        // degree, anticlockwise from three o'clock).
        if (sweep >= 360.0)
            painter.drawEllipse(circle);
        else
            painter.drawArc(circle, 90 * 16, -int(std::lround(sweep * 16)));
    }
    gaussianBlur(image, blurRadius);
    return image;
}

QSGNode *RingGlow::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!node) {
        node = window()->createImageNode();
        // The node deletes its old texture whenever a new one is set, so repeated renders do not
        // pile up.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_dirty = true;
    }
    if (m_dirty) {
        // A blurred glow has no detail to lose at half a point per pixel, and
        // a quarter of the pixels keeps a ring's sweep cheap to redraw.
        const qreal scale = 0.5;
        // An item 101 units wide gets 51 pixels; the lengths passed below are halved to match, and
        // setRect() stretches the picture back.
        const QSize pixels(int(std::ceil(width() * scale)), int(std::ceil(height() * scale)));
        node->setTexture(window()->createTextureFromImage(render(
            pixels, m_progress, m_radius * scale, m_strokeWidth * scale, m_color, m_blurRadius * scale)));
        m_dirty = false;
    }
    node->setRect(boundingRect());
    return node;
}
