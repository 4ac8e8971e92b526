/*
 * Paints a rounded rectangle into an image on the CPU and shows it through a scene graph texture.
 * Setters and size changes ask for an update, and updatePaintNode() then builds a key from the
 * size, pixel ratio, radius, border width, direction and colours. A new key leads to
 * SharedTexture, whose callback takes the image from a process-wide cache or runs paint(). A
 * property that alters the look must therefore go into the key as well, or the old picture stays
 * on screen.
 */
#include "theme/GradientRoundedRect.h"

#include "theme/SharedTexture.h"

#include <QCache>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QBrush gradientBrush(const QRectF &rect, const QVariantList &colors, bool horizontal)
{
    // Handled apart because the stops below divide by size - 1; three colours land at 0, 0.5 and
    // 1. Callers rule out an empty list.
    if (colors.size() == 1)
        return QBrush(colors.first().value<QColor>());
    QLinearGradient gradient(rect.topLeft(), horizontal ? rect.topRight() : rect.bottomRight());
    for (qsizetype i = 0; i < colors.size(); ++i)
        gradient.setColorAt(double(i) / double(colors.size() - 1), colors[i].value<QColor>());
    return QBrush(gradient);
}

// Pictures by size and colours, the least recently used going first; the
// cost is in kilobytes, so a long session keeps a few screens' worth.
QMutex pictureCacheMutex; // windows render on threads of their own

QCache<QByteArray, QImage> &pictureCache()
{
    // 48 * 1024 kilobytes is 48 MB; a 200 x 100 pixel picture at 4 bytes a pixel costs 78.
    static QCache<QByteArray, QImage> cache(48 * 1024);
    return cache;
}

void appendColors(QByteArray &key, const QVariantList &colors)
{
    // The brackets keep the lists apart: without them, fill a,b with no border would read the same
    // as fill a with border b.
    key += '[';
    for (const QVariant &c : colors) {
        key += QByteArray::number(c.value<QColor>().rgba64(), 16);
        key += ',';
    }
    key += ']';
}

// The picture's image node, under a node that holds the texture the image
// node shows: cards alike share one.
class PictureNode : public QSGNode
{
public:
    explicit PictureNode(QSGImageNode *image) { appendChildNode(image); }
    // The image node goes first, while the texture it points at is alive.
    ~PictureNode() override { delete firstChild(); }
    [[nodiscard]] QSGImageNode *image() const { return static_cast<QSGImageNode *>(firstChild()); }
    void setTexture(SharedTexture::Handle texture)
    {
        // The node is pointed at the new texture first; the assignment after it then releases the
        // old handle.
        image()->setTexture(texture.get());
        m_texture = std::move(texture);
    }

private:
    SharedTexture::Handle m_texture;
};

} // namespace

GradientRoundedRect::GradientRoundedRect(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void GradientRoundedRect::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

// With a threaded render loop this runs on the render thread while the GUI thread is blocked, so
// the members can be read without a lock.
QSGNode *GradientRoundedRect::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<PictureNode *>(oldNode);
    const qreal dpr = window()->effectiveDevicePixelRatio();
    const QSize pixels(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    if (pixels.isEmpty()
        || (m_fillColors.isEmpty() && m_baseColor.alpha() == 0 && (m_borderColors.isEmpty() || m_borderWidth <= 0))) {
        delete node;
        // Cleared with the node so that a later one is filled even if the key comes out the same.
        m_pictureKey.clear();
        return nullptr;
    }
    // Both sizes are needed: at ratio 1, widths 100.2 and 100.7 share 101 pixels but have
    // different outlines.
    QByteArray key = QByteArray::number(pixels.width()) + 'x' + QByteArray::number(pixels.height()) + '@'
        + QByteArray::number(dpr) + '/' + QByteArray::number(width()) + 'x' + QByteArray::number(height())
        + '/' + QByteArray::number(m_radius) + '/' + QByteArray::number(m_borderWidth) + '/'
        + (m_horizontal ? 'h' : 'd') + '/' + QByteArray::number(m_baseColor.rgba64(), 16);
    appendColors(key, m_fillColors);
    appendColors(key, m_borderColors);
    if (!node) {
        QSGImageNode *image = window()->createImageNode();
        image->setFiltering(QSGTexture::Linear);
        node = new PictureNode(image);
        m_pictureKey.clear();
    }
    if (key != m_pictureKey) {
        auto draw = [&] {
            QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds arbitrary memory, which would show at the corners that paint()
            // leaves alone.
            image.fill(Qt::transparent);
            image.setDevicePixelRatio(dpr);
            QPainter painter(&image);
            paint(&painter);
            return image;
        };
        node->setTexture(SharedTexture::get(window(), "GradientRoundedRect/" + key, [&] {
            // Held through the painting, so two windows that want one picture paint it once. The
            // copy returned below is taken under the lock and shares the pixels, so it outlives
            // eviction.
            QMutexLocker lock(&pictureCacheMutex);
            const QImage *picture = pictureCache().object(key);
            if (!picture) {
                auto image = std::make_unique<QImage>(draw());
                const qsizetype cost = std::max<qsizetype>(1, image->sizeInBytes() / 1024);
                // A picture larger than the whole cache is refused (and freed).
                if (pictureCache().insert(key, image.release(), cost))
                    picture = pictureCache().object(key);
            }
            return picture ? *picture : draw();
        }));
        m_pictureKey = key;
    }
    // The rounded-up size, not width(): 100.5 at ratio 1.5 is 151 pixels and so about 100.67 wide,
    // one texel to a device pixel.
    node->image()->setRect(QRectF(0, 0, pixels.width() / dpr, pixels.height() / dpr));
    return node;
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

void GradientRoundedRect::setBaseColor(const QColor &color)
{
    if (color == m_baseColor)
        return;
    m_baseColor = color;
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

void GradientRoundedRect::paint(QPainter *painter) const
{
    const QRectF rect = boundingRect();
    if (rect.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // Radius 30 on a 100 x 40 item becomes 20, half the shorter side.
    const qreal r = qMin(m_radius, qMin(rect.width(), rect.height()) / 2);
    if (m_baseColor.alpha() > 0) {
        painter->setBrush(m_baseColor);
        painter->drawRoundedRect(rect, r, r);
    }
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
        // Radius 12 less a border of 3 gives 9, which keeps the border even around the corner; a
        // border thicker than the radius gets a square inner corner.
        const qreal ir = qMax<qreal>(0, r - w);
        QPainterPath hole;
        hole.addRoundedRect(inner, ir, ir);
        painter->setBrush(gradientBrush(rect, m_borderColors, m_horizontal));
        painter->drawPath(ring.subtracted(hole));
    }
}
