#include "theme/AuroraField.h"

#include "theme/Motion.h"
#include "theme/SoftBlur.h"

#include <QHash>
#include <QPainter>
#include <QQuickWindow>
#include <QRadialGradient>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>


namespace {

// The raster engine splits a fill that spans more than some 96 rows among the
// threads of its pool. The backdrop's pictures are small and are painted on
// every step of the drift: waking those threads and waiting for them then
// costs more than the fill itself. Bands of 64 rows stay on the calling
// thread, and a clip along whole rows leaves every pixel as one fill paints it.
constexpr int kBandRows = 64;

void paintInBands(QImage &image, const std::function<void(QPainter &)> &paint)
{
    QPainter painter(&image);
    for (int top = 0; top < image.height(); top += kBandRows) {
        painter.resetTransform();
        painter.setClipRect(QRect(0, top, image.width(), std::min(kBandRows, image.height() - top)));
        paint(painter);
    }
}

} // namespace

AuroraField::AuroraField(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void AuroraField::setBaseColor(const QColor &color)
{
    if (color == m_baseColor)
        return;
    m_baseColor = color;
    emit baseColorChanged();
    update();
}

void AuroraField::setBlobs(const QVariantList &blobs)
{
    if (blobs == m_blobList)
        return;
    m_blobList = blobs;
    m_blobs.clear();
    for (const QVariant &entry : blobs) {
        const QVariantMap map = entry.toMap();
        Blob blob;
        blob.color = map.value(QStringLiteral("color")).value<QColor>();
        blob.centerOpacity = map.value(QStringLiteral("opacity")).toReal();
        blob.endRadius = map.value(QStringLiteral("radius")).toReal();
        blob.ellipseSize = QSizeF(map.value(QStringLiteral("w")).toReal(), map.value(QStringLiteral("h")).toReal());
        blob.blurRadius = map.value(QStringLiteral("blur")).toReal();
        blob.from = QPointF(map.value(QStringLiteral("x0")).toReal(), map.value(QStringLiteral("y0")).toReal());
        blob.to = QPointF(map.value(QStringLiteral("x1")).toReal(), map.value(QStringLiteral("y1")).toReal());
        blob.periodMs = map.value(QStringLiteral("period")).toReal();
        m_blobs.append(blob);
    }
    m_blurredStale = true;
    emit blobsChanged();
    update();
}

void AuroraField::setElapsed(qreal elapsed)
{
    if (elapsed == m_elapsed)
        return;
    m_elapsed = elapsed;
    emit elapsedChanged();
    if (!m_covered.contains(boundingRect()))
        update();
}

void AuroraField::setTints(const QVariantList &tints)
{
    if (tints == m_tintList)
        return;
    m_tintList = tints;
    m_tints.clear();
    for (const QVariant &entry : tints) {
        const QVariantMap map = entry.toMap();
        m_tints.append({map.value(QStringLiteral("color")).value<QColor>(),
                        map.value(QStringLiteral("rect")).toRectF()});
    }
    emit tintsChanged();
    update();
}

void AuroraField::setCovered(const QRectF &covered)
{
    if (covered == m_covered)
        return;
    m_covered = covered;
    emit coveredChanged();
    update();
}

void AuroraField::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The picture is composed for the item's size: a resized window gets a
    // new one at once rather than a stretched one until the next step.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

qreal AuroraField::margin(const Blob &blob)
{
    // A blur radius reads as the Gaussian's sigma. Past two sigma what is left
    // of a faint blob is below one step of colour.
    return blob.blurRadius * 2;
}

QImage AuroraField::renderBlob(const Blob &blob, int scaleDown)
{
    const double margin = AuroraField::margin(blob);
    const double scale = 1.0 / scaleDown;
    const QSizeF &ellipseSize = blob.ellipseSize;
    const QSize size(std::max(1, int(std::ceil((ellipseSize.width() + 2 * margin) * scale))),
                     std::max(1, int(std::ceil((ellipseSize.height() + 2 * margin) * scale))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        const QRectF ellipse(QPointF(margin, margin), ellipseSize);
        QRadialGradient gradient(ellipse.center(), blob.endRadius);
        QColor inner = blob.color;
        inner.setAlphaF(float(std::clamp(blob.centerOpacity, 0.0, 1.0)));
        QColor outer = blob.color;
        outer.setAlphaF(0);
        gradient.setColorAt(0, inner);
        gradient.setColorAt(1, outer);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(ellipse);
    }
    gaussianBlur(image, blob.blurRadius * scale);
    return image;
}

QImage AuroraField::composeFrame(const QSizeF &size, const QColor &base, const QList<Blob> &blobs,
                                 const QList<QImage> &blurred, qreal elapsedMs, int scaleDown)
{
    const QSize canvasSize(std::max(1, int(std::ceil(size.width() / scaleDown))),
                           std::max(1, int(std::ceil(size.height() / scaleDown))));
    // An opaque picture is drawn without blending.
    QImage canvas(canvasSize, base.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    canvas.fill(base);
    if (size.isEmpty())
        return canvas;
    const QPointF centre(size.width() / 2, size.height() / 2);
    QList<QRectF> placed;
    for (qsizetype i = 0; i < blobs.size() && i < blurred.size(); ++i) {
        const Blob &blob = blobs[i];
        const qreal travel = ambientTravel(elapsedMs, blob.periodMs);
        const QPointF at = centre + blob.from + (blob.to - blob.from) * travel;
        const qreal m = margin(blob);
        const QSizeF extent(blob.ellipseSize.width() + 2 * m, blob.ellipseSize.height() + 2 * m);
        placed.append(QRectF(at - QPointF(extent.width() / 2, extent.height() / 2), extent));
    }
    paintInBands(canvas, [&](QPainter &painter) {
        // Blobs land between canvas pixels; sampling them smoothly keeps the
        // drift from stepping a whole canvas pixel (several on screen) at a
        // time.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(canvasSize.width() / size.width(), canvasSize.height() / size.height());
        for (qsizetype i = 0; i < placed.size(); ++i)
            painter.drawImage(placed[i], blurred[i]);
    });
    return canvas;
}

QImage AuroraField::tinted(const QImage &frame, const QColor &tint)
{
    QImage image = frame.copy();
    if (tint.alpha() > 0)
        paintInBands(image, [&](QPainter &painter) { painter.fillRect(image.rect(), tint); });
    return image;
}

QList<std::pair<quint32, QRectF>> AuroraField::tintPieces(const QRectF &area, const QList<Tint> &tints)
{
    QList<std::pair<quint32, QRectF>> pieces;
    if (area.isEmpty())
        return pieces;
    // The edges of every tinted rectangle cut the area into a grid; each cell
    // lies wholly inside or outside each rectangle, so nothing is drawn twice
    // (the backdrop may be translucent itself).
    QList<qreal> xs{area.left(), area.right()};
    QList<qreal> ys{area.top(), area.bottom()};
    QList<std::pair<quint32, QRectF>> shown;
    for (qsizetype i = 0; i < tints.size() && i < 32; ++i) {
        const QRectF rect = tints[i].rect.intersected(area);
        if (tints[i].color.alpha() == 0 || rect.isEmpty())
            continue;
        shown.append({quint32(1) << i, rect});
        xs << rect.left() << rect.right();
        ys << rect.top() << rect.bottom();
    }
    const auto sortUnique = [](QList<qreal> &edges) {
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    };
    sortUnique(xs);
    sortUnique(ys);
    for (qsizetype row = 0; row + 1 < ys.size(); ++row) {
        // Neighbouring cells of a row under the same tints are one piece.
        qsizetype rowStart = pieces.size();
        for (qsizetype column = 0; column + 1 < xs.size(); ++column) {
            const QRectF cell(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1]));
            quint32 mask = 0;
            for (const auto &[bit, rect] : std::as_const(shown)) {
                if (rect.contains(cell.center()))
                    mask |= bit;
            }
            if (pieces.size() > rowStart && pieces.last().first == mask)
                pieces.last().second.setRight(cell.right());
            else
                pieces.append({mask, cell});
        }
    }
    return pieces;
}

namespace {

// The backdrop's pictures for one frame, kept by the node that lays them: the
// frame itself and the frame under each set of tints that shows.
class AuroraNode : public QSGNode
{
public:
    std::vector<std::unique_ptr<QSGTexture>> textures;
};

// Lays the texels the whole item's quad would lay on that rectangle, so the
// pieces meet without a seam.
void layPiece(QSGImageNode *piece, QSGTexture *texture, const QRectF &rect, const QSizeF &itemSize)
{
    piece->setTexture(texture);
    piece->setRect(rect);
    const QSizeF texels = texture->textureSize();
    const qreal sx = texels.width() / itemSize.width();
    const qreal sy = texels.height() / itemSize.height();
    piece->setSourceRect(QRectF(rect.x() * sx, rect.y() * sy, rect.width() * sx, rect.height() * sy));
}

} // namespace

QSGNode *AuroraField::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<AuroraNode *>(oldNode);
    if (!node)
        node = new AuroraNode;
    if (m_blurredStale) {
        m_blurred.clear();
        for (const Blob &blob : std::as_const(m_blobs))
            m_blurred.append(renderBlob(blob, kScaleDown));
        m_blurredStale = false;
    }
    // The covered rectangle cuts the area as one more tint would; the pieces
    // under it are left out.
    const qsizetype tintsCut = std::min<qsizetype>(m_tints.size(), 31);
    QList<Tint> cutBy = m_tints.first(tintsCut);
    const quint32 coveredBit = quint32(1) << tintsCut;
    cutBy.append({Qt::black, m_covered});
    const QList<std::pair<quint32, QRectF>> cut = tintPieces(boundingRect(), cutBy);
    // The last frame's pictures go only once no piece shows them.
    std::vector<std::unique_ptr<QSGTexture>> textures;
    QHash<quint32, QSGTexture *> byMask;
    QImage frame;
    QList<std::pair<QSGTexture *, QRectF>> pieces;
    for (const auto &[mask, rect] : cut) {
        if (mask & coveredBit)
            continue;
        QSGTexture *&texture = byMask[mask];
        if (!texture) {
            if (frame.isNull())
                frame = composeFrame(size(), m_baseColor, m_blobs, m_blurred, m_elapsed, kScaleDown);
            QImage picture = frame;
            for (qsizetype i = 0; i < tintsCut; ++i) {
                if (mask & (quint32(1) << i))
                    picture = tinted(picture, m_tints[i].color);
            }
            // From the window's atlas where the picture fits: a step then
            // writes into a texture that lives on, where a texture of its own
            // would have the software renderer allocate, fault in and free
            // fresh memory for it on every step. The atlas pads each picture
            // with its own edge, so the pieces sample it as they would a
            // texture of its own.
            textures.emplace_back(window()->createTextureFromImage(picture, QQuickWindow::TextureCanUseAtlas));
            texture = textures.back().get();
        }
        pieces.append({texture, rect});
    }
    // The pieces are kept from frame to frame while their number holds: a
    // node added or removed makes the renderer sort the whole scene again.
    QSGNode *child = node->firstChild();
    for (const auto &[texture, rect] : std::as_const(pieces)) {
        auto *piece = static_cast<QSGImageNode *>(child);
        const bool added = !piece;
        if (added) {
            piece = window()->createImageNode();
            piece->setFlag(QSGNode::OwnedByParent);
            piece->setOwnsTexture(false);
            piece->setFiltering(QSGTexture::Linear);
        } else {
            child = piece->nextSibling();
        }
        layPiece(piece, texture, rect, size());
        // Laid before it joins the scene: a renderer that meets an image
        // node without a texture (the software one) cannot draw it.
        if (added)
            node->appendChildNode(piece);
    }
    while (child) {
        QSGNode *next = child->nextSibling();
        delete child;
        child = next;
    }
    node->textures = std::move(textures);
    return node;
}
