#include "theme/SoftGlow.h"

#include "theme/SharedTexture.h"
#include "theme/SoftBlur.h"

#include <QHash>
#include <QPainter>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGTexture>
#include <QSGTextureMaterial>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Pictures already worked out: the blurred shapes in white by their
// measures (blurring is the dear part), and those shapes in the colours they
// were asked for (a hover's colour animation passes through a few dozen).
// Caps keep a long session from hoarding.
QHash<QByteArray, QImage> &maskCache()
{
    static QHash<QByteArray, QImage> cache;
    return cache;
}

QHash<QByteArray, QImage> &pictureCache()
{
    static QHash<QByteArray, QImage> cache;
    return cache;
}

// Whether each picture is soft enough to be drawn from its nearest texel,
// by the picture's key: measured once, when the picture is first made.
QHash<QByteArray, bool> &nearestCache()
{
    static QHash<QByteArray, bool> cache;
    return cache;
}

template<class Make>
QImage cached(QHash<QByteArray, QImage> &cache, const QByteArray &key, qsizetype cap, Make make)
{
    QImage image = cache.value(key);
    if (image.isNull()) {
        image = make();
        if (cache.size() >= cap)
            cache.clear();
        cache.insert(key, image);
    }
    return image;
}

// The white picture's alpha alone: all a colour needs of it, in a quarter of
// the memory while it waits in the cache.
QImage alphaOf(const QImage &mask)
{
    return mask.convertToFormat(QImage::Format_Alpha8);
}

// The white picture (its alpha) in a colour, premultiplied.
QImage colorize(const QImage &mask, const QColor &color)
{
    const QImage alpha = alphaOf(mask); // shares a mask that is already alpha alone
    QImage out(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    const QColor rgb = color.toRgb();
    const double r = rgb.red() * rgb.alphaF() / 255, g = rgb.green() * rgb.alphaF() / 255,
                 b = rgb.blue() * rgb.alphaF() / 255, a = rgb.alphaF();
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar *in = alpha.constScanLine(y);
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < alpha.width(); ++x) {
            const int m = in[x];
            line[x] = qRgba(int(std::lround(m * r)), int(std::lround(m * g)), int(std::lround(m * b)),
                            int(std::lround(m * a)));
        }
    }
    return out;
}

class GlowNode : public QSGGeometryNode
{
public:
    GlowNode() : m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 54)
    {
        m_geometry.setDrawingMode(QSGGeometry::DrawTriangles);
        setGeometry(&m_geometry);
        m_material.setFiltering(QSGTexture::Linear);
        setMaterial(&m_material);
    }
    void setTexture(SharedTexture::Handle texture, bool nearest)
    {
        m_material.setTexture(texture.get());
        m_material.setFiltering(nearest ? QSGTexture::Nearest : QSGTexture::Linear);
        m_texture = std::move(texture);
        markDirty(DirtyMaterial);
    }
    [[nodiscard]] QSGTexture *texture() const { return m_texture.get(); }
    QSGGeometry m_geometry;
    QSGTextureMaterial m_material;
    SharedTexture::Handle m_texture;
    QSize m_pictureSize;
    QSizeF m_shape;
};

} // namespace

SoftGlow::SoftGlow(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

template<class T>
void SoftGlow::change(T &member, const T &value, void (SoftGlow::*notify)())
{
    if (member == value)
        return;
    member = value;
    m_textureStale = true;
    emit (this->*notify)();
    update();
}

void SoftGlow::setColor(const QColor &color)
{
    change(m_color, color, &SoftGlow::colorChanged);
}

void SoftGlow::setGlowRadius(qreal radius)
{
    change(m_glowRadius, std::max<qreal>(0, radius), &SoftGlow::glowRadiusChanged);
}

void SoftGlow::setCornerRadius(qreal radius)
{
    change(m_cornerRadius, std::max<qreal>(0, radius), &SoftGlow::cornerRadiusChanged);
}

void SoftGlow::setSpread(qreal spread)
{
    change(m_spread, std::clamp<qreal>(spread, 0, 1), &SoftGlow::spreadChanged);
}

void SoftGlow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Drawn in the item's own coordinates: moving the item changes nothing.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

int SoftGlow::margin(qreal glowRadius)
{
    // Three box blurs reach about three times the blur's spread.
    return int(std::ceil(3 * glowRadius));
}

int SoftGlow::slice(qreal glowRadius, qreal cornerRadius)
{
    const qreal inner = std::max<qreal>(0, cornerRadius - glowRadius);
    return margin(glowRadius) + int(std::ceil(inner)) + margin(glowRadius) + 1;
}

QImage SoftGlow::mask(const QSizeF &shape, qreal glowRadius, qreal cornerRadius, qreal spread, int margin)
{
    const QSize size(int(std::ceil(shape.width())) + 2 * margin, int(std::ceil(shape.height())) + 2 * margin);
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        const qreal inner = std::max<qreal>(0, cornerRadius - glowRadius);
        painter.drawRoundedRect(QRectF(QPointF(margin, margin), shape), inner, inner);
    }
    // The glow is the shape blurred with the glow's radius as the spread of
    // the blur, reaching about three radii beyond the edge.
    gaussianBlur(image, glowRadius);
    if (spread > 0) {
        // Spread strengthens what is near the shape: the fade is steeper and
        // the colour holds further out.
        const qreal gain = spread < 1 ? 1 / (1 - spread) : 1e6;
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int a = std::min(255, int(std::lround(qAlpha(line[x]) * gain)));
                line[x] = qRgba(a, a, a, a);
            }
        }
    }
    return image;
}

QImage SoftGlow::picture(const QColor &color, const QSizeF &shape, qreal glowRadius, qreal cornerRadius,
                         qreal spread, int margin)
{
    return colorize(mask(shape, glowRadius, cornerRadius, spread, margin), color);
}

int SoftGlow::steepestStep(const QImage &picture)
{
    // Premultiplied, no colour channel changes faster than the alpha does
    // (but for rounding), so the alpha alone tells.
    const QImage alpha = picture.convertToFormat(QImage::Format_Alpha8);
    int steepest = 0;
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar *line = alpha.constScanLine(y);
        const uchar *below = y + 1 < alpha.height() ? alpha.constScanLine(y + 1) : nullptr;
        for (int x = 0; x < alpha.width(); ++x) {
            if (x + 1 < alpha.width())
                steepest = std::max(steepest, std::abs(line[x] - line[x + 1]));
            if (below)
                steepest = std::max(steepest, std::abs(line[x] - below[x]));
        }
    }
    return steepest;
}

bool SoftGlow::drawsNearest(int steepestStep)
{
    // Sampling a picture between its pixels is the dearest part of drawing a
    // wide shadow in software. Half of this step is about 1.5 % of the full
    // scale: no eye tells a soft shadow's nearest texel from the blend.
    return steepestStep <= 8;
}

QSGNode *SoftGlow::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<GlowNode *>(oldNode);
    if (width() <= 0 || height() <= 0 || m_color.alpha() == 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new GlowNode;
        m_textureStale = true;
    }
    const qreal dpr = window()->effectiveDevicePixelRatio();
    // Measures in half pixels, so an animated radius reuses its pictures.
    const qreal glow = std::round(m_glowRadius * dpr * 2) / 2;
    const qreal corner = std::round(m_cornerRadius * dpr * 2) / 2;
    const int margin = SoftGlow::margin(glow);
    const int slice = SoftGlow::slice(glow, corner);
    const QSizeF pixels(width() * dpr, height() * dpr);
    // Along each axis a large shape is drawn as the smallest one whose middle
    // can be stretched; a small one (a dot, a bar's thickness) as it is.
    const int stretchable = 2 * slice + 1;
    const bool wide = pixels.width() + 2 * margin > stretchable;
    const bool tall = pixels.height() + 2 * margin > stretchable;
    const QSizeF shape(wide ? stretchable - 2 * margin : pixels.width(),
                       tall ? stretchable - 2 * margin : pixels.height());
    if (m_textureStale || node->m_shape != shape) {
        const QByteArray maskKey = QByteArray::number(shape.width()) + 'x' + QByteArray::number(shape.height())
            + '/' + QByteArray::number(glow) + '/' + QByteArray::number(corner) + '/'
            + QByteArray::number(qRound(m_spread * 1000));
        const QByteArray pictureKey = maskKey + '/' + QByteArray::number(m_color.rgba(), 16);
        auto makePicture = [&] {
            return cached(pictureCache(), pictureKey, 128, [&] {
                return colorize(cached(maskCache(), maskKey, 256,
                                       [&] { return alphaOf(mask(shape, glow, corner, m_spread, margin)); }),
                                m_color);
            });
        };
        auto nearest = nearestCache().constFind(pictureKey);
        if (nearest == nearestCache().cend()) {
            if (nearestCache().size() >= 512)
                nearestCache().clear();
            nearest = nearestCache().insert(pictureKey, drawsNearest(steepestStep(makePicture())));
        }
        // Rows and tiles of a list glow alike: one texture serves them all.
        node->setTexture(SharedTexture::get(window(), "SoftGlow/" + pictureKey, makePicture), *nearest);
        node->m_pictureSize = node->texture()->textureSize();
        node->m_shape = shape;
        m_textureStale = false;
    }

    // The item's area grown by the glow's reach, cut into a grid of nine:
    // corners as they are, edges stretched along, the centre both ways.
    const qreal reach = margin / dpr;
    const QRectF area = boundingRect().adjusted(-reach, -reach, reach, reach);
    auto cuts = [&](bool stretched, qreal from, qreal to, qreal *out) {
        const qreal k = stretched ? slice / dpr : (to - from) / 2;
        out[0] = from;
        out[1] = from + k;
        out[2] = to - k;
        out[3] = to;
    };
    auto stops = [&](bool stretched, qreal size, qreal *out) {
        out[0] = 0;
        out[1] = stretched ? slice / size : 0.5;
        out[2] = stretched ? (slice + 1) / size : 0.5;
        out[3] = 1;
    };
    qreal xs[4], ys[4], us[4], vs[4];
    cuts(wide, area.left(), area.right(), xs);
    cuts(tall, area.top(), area.bottom(), ys);
    stops(wide, node->m_pictureSize.width(), us);
    stops(tall, node->m_pictureSize.height(), vs);
    const QRectF sub = node->texture()->normalizedTextureSubRect();
    QSGGeometry::TexturedPoint2D *p = node->geometry()->vertexDataAsTexturedPoint2D();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            auto corner = [&](int c, int r) {
                QSGGeometry::TexturedPoint2D point;
                point.set(float(xs[c]), float(ys[r]), float(sub.x() + us[c] * sub.width()),
                          float(sub.y() + vs[r] * sub.height()));
                return point;
            };
            const auto tl = corner(col, row), tr = corner(col + 1, row);
            const auto bl = corner(col, row + 1), br = corner(col + 1, row + 1);
            *p++ = tl;
            *p++ = tr;
            *p++ = br;
            *p++ = tl;
            *p++ = br;
            *p++ = bl;
        }
    }
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
