/*
 * Paints a gradient ellipse into a quarter-size image, blurs it on the CPU and shows it as one
 * texture stretched over the item. The property setters only mark the picture stale and ask for a
 * repaint; updatePaintNode then rebuilds image and texture if needed and otherwise just places the
 * quad. The blur works on floating-point channels and is rounded to bytes once, at the end.
 */
#include "theme/AuroraBlob.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QQuickWindow>
#include <QRadialGradient>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kScaleDown = 4;

// Three box blurs approximate a Gaussian of the given sigma (in pixels) on
// premultiplied ARGB, horizontally then vertically.
void boxBlurPass(std::vector<float> &src, std::vector<float> &dst, int w, int h, int radius,
                 bool horizontal)
{
    // A running sum over 2 × radius + 1 pixels makes the cost independent of the radius. Pixels
    // beyond the edge count as zero while the divisor stays the same, so edges fade out: with
    // radius 1, the row 0 3 0 becomes 1 1 1. src and dst must be different buffers, because values
    // leaving the window are read again after their output was written.
    const int len = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    const float norm = 1.0f / float(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        for (int c = 0; c < 4; ++c) {
            auto at = [&](int i) -> float & {
                const int x = horizontal ? i : line;
                const int y = horizontal ? line : i;
                return src[std::size_t((y * w + x) * 4 + c)];
            };
            auto out = [&](int i) -> float & {
                const int x = horizontal ? i : line;
                const int y = horizontal ? line : i;
                return dst[std::size_t((y * w + x) * 4 + c)];
            };
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < len) ? at(i) : 0.0f;
            for (int i = 0; i < len; ++i) {
                out(i) = sum * norm;
                const int add = i + radius + 1;
                const int remove = i - radius;
                if (add < len)
                    sum += at(add);
                if (remove >= 0)
                    sum -= at(remove);
            }
        }
    }
}

void gaussianBlur(QImage &image, double sigma)
{
    // So small a sigma leaves the image as it is, without noise either.
    if (sigma <= 0.5)
        return;
    const int w = image.width();
    const int h = image.height();
    std::vector<float> a(std::size_t(w * h * 4)), b(a.size());
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            float *p = &a[std::size_t((y * w + x) * 4)];
            p[0] = float(qRed(line[x]));
            p[1] = float(qGreen(line[x]));
            p[2] = float(qBlue(line[x]));
            p[3] = float(qAlpha(line[x]));
        }
    }
    // Box width for three passes: sqrt(12 sigma^2 / 3 + 1).
    const int radius = std::max(1, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
    // Each round goes from a to b and back, so the result ends up in a.
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(a, b, w, h, radius, true);
        boxBlurPass(b, a, w, h, radius, false);
    }
    // A faint gradient has few steps of colour; a little noise before rounding
    // turns its rings into grain the upscaling smooths away.
    QRandomGenerator noise(0x5eed);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float *p = &a[std::size_t((y * w + x) * 4)];
            // One offset from -0.5 up to 0.5 serves all four channels of a pixel: 10.3 becomes 10
            // or 11 and averages out near 10.3, while an exact 0 stays 0. The fixed seed gives
            // equal input equal grain.
            const float dither = float(noise.generateDouble()) - 0.5f;
            auto clampByte = [dither](float v) {
                return int(std::clamp(std::lround(v + dither), 0L, 255L));
            };
            const int alpha = clampByte(p[3]);
            // Premultiplied colour may not exceed its alpha.
            line[x] = qRgba(std::min(clampByte(p[0]), alpha), std::min(clampByte(p[1]), alpha),
                            std::min(clampByte(p[2]), alpha), alpha);
        }
    }
}

} // namespace

AuroraBlob::AuroraBlob(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode.
    setFlag(ItemHasContents, true);
}

void AuroraBlob::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    invalidate();
}

void AuroraBlob::setCenterOpacity(qreal opacity)
{
    // The comparison is relative, so a change to or from 0 always counts as one.
    if (qFuzzyCompare(opacity, m_centerOpacity))
        return;
    m_centerOpacity = opacity;
    invalidate();
}

void AuroraBlob::setEndRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_endRadius))
        return;
    m_endRadius = radius;
    invalidate();
}

void AuroraBlob::setEllipseSize(const QSizeF &size)
{
    if (size == m_ellipseSize)
        return;
    m_ellipseSize = size;
    invalidate();
}

void AuroraBlob::setBlurRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_blurRadius))
        return;
    m_blurRadius = radius;
    invalidate();
}

qreal AuroraBlob::margin() const
{
    // A blur radius reads as the Gaussian's sigma. Past two sigma what is left
    // of a faint blob is below one step of colour, and every pixel of the
    // blob's quad is blended on every frame, so the quad stops there.
    return m_blurRadius * 2;
}

// Rebuilding waits for the next updatePaintNode, so several properties changed before a frame cost
// one blur.
void AuroraBlob::invalidate()
{
    m_dirty = true;
    emit blobChanged();
    update();
}

QImage AuroraBlob::renderBlob(const QColor &color, qreal centerOpacity, qreal endRadius,
                              const QSizeF &ellipseSize, qreal blurRadius, int scaleDown)
{
    // Must agree with margin(), or the picture no longer fits the item sized by it.
    const double margin = blurRadius * 2;
    const double scale = 1.0 / scaleDown;
    // The defaults give 200 + 2 × 160 = 520 by 490, hence 130 × 123 pixels at a quarter.
    const QSize size(std::max(1, int(std::ceil((ellipseSize.width() + 2 * margin) * scale))),
                     std::max(1, int(std::ceil((ellipseSize.height() + 2 * margin) * scale))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the blur reads the pixels.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        const QRectF ellipse(QPointF(margin, margin), ellipseSize);
        QRadialGradient gradient(ellipse.center(), endRadius);
        QColor inner = color;
        inner.setAlphaF(float(std::clamp(centerOpacity, 0.0, 1.0)));
        QColor outer = color;
        outer.setAlphaF(0);
        gradient.setColorAt(0, inner);
        gradient.setColorAt(1, outer);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(ellipse);
    }
    // Sigma is in image pixels: a blur radius of 80 at a quarter is 20, which gives a box radius
    // of 20.
    gaussianBlur(image, blurRadius * scale);
    return image;
}

QSGNode *AuroraBlob::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!node) {
        node = window()->createImageNode();
        // The node deletes the old texture when a new one is set.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        // A new node has no texture, even if the flag was cleared for an earlier node.
        m_dirty = true;
    }
    if (m_dirty) {
        const QImage image = renderBlob(m_color, m_centerOpacity, m_endRadius, m_ellipseSize,
                                        m_blurRadius, kScaleDown);
        node->setTexture(window()->createTextureFromImage(image));
        m_dirty = false;
    }
    node->setRect(boundingRect());
    return node;
}
