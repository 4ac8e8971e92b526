#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QSizeF>
#include <QVariantList>

// The window's backdrop as one picture: the theme's base colour with soft
// blobs laid over it, each an ellipse filled with a radial gradient and
// blurred, drifting between two offsets from the item's centre.
//
// Every blob is blurred once, on the CPU, into a small image (a blurred blob
// has no detail to lose). A step of the drift only lays those images anew
// onto a picture a quarter of the item's size, which is drawn scaled up as
// one opaque quad. A software renderer spends its time blending large quads,
// so one opaque quad per step is what keeps an idle window cheap.
class AuroraField : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor baseColor READ baseColor WRITE setBaseColor NOTIFY baseColorChanged)
    // Maps with color, opacity, radius (of the gradient), w and h (of the
    // ellipse), blur, x0 and y0 (offset at rest), x1 and y1 (the far offset)
    // and period (ms of one leg of the drift).
    Q_PROPERTY(QVariantList blobs READ blobs WRITE setBlobs NOTIFY blobsChanged)
    // Milliseconds since the drift began.
    Q_PROPERTY(qreal elapsed READ elapsed WRITE setElapsed NOTIFY elapsedChanged)
    // Maps with color (its alpha the strength) and rect (the item's
    // coordinates): flat colours laid over the backdrop, in turn, as
    // translucent rectangles in that order would be. A part of the window
    // that dims the backdrop under it (the sidebar, a page) asks for this
    // instead of drawing a translucent rectangle of its own: each dimmed part
    // is drawn as opaque pictures, so the software renderer does not blend a
    // second layer over it on every step of the drift.
    Q_PROPERTY(QVariantList tints READ tints WRITE setTints NOTIFY tintsChanged)
    // A rectangle (the item's coordinates) that something opaque lies over
    // wholly, such as a page with an opaque background of its own: the
    // backdrop draws nothing there, where a software renderer would shade
    // every pixel twice on every frame, once for the backdrop and once for
    // what hides it. While nothing of the backdrop shows, its drift draws no
    // frames.
    Q_PROPERTY(QRectF covered READ covered WRITE setCovered NOTIFY coveredChanged)

public:
    struct Blob
    {
        QColor color;
        qreal centerOpacity = 0;
        qreal endRadius = 0;
        QSizeF ellipseSize;
        qreal blurRadius = 0;
        QPointF from;
        QPointF to;
        qreal periodMs = 0;
    };

    struct Tint
    {
        QColor color;
        QRectF rect;
    };

    static constexpr int kScaleDown = 4;

    explicit AuroraField(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor baseColor() const { return m_baseColor; }
    void setBaseColor(const QColor &color);
    [[nodiscard]] QVariantList blobs() const { return m_blobList; }
    void setBlobs(const QVariantList &blobs);
    [[nodiscard]] qreal elapsed() const { return m_elapsed; }
    void setElapsed(qreal elapsed);
    [[nodiscard]] const QList<Blob> &blobTable() const { return m_blobs; }
    [[nodiscard]] QVariantList tints() const { return m_tintList; }
    void setTints(const QVariantList &tints);
    [[nodiscard]] QRectF covered() const { return m_covered; }
    void setCovered(const QRectF &covered);

    // One blob, blurred, at 1/scaleDown of its size; its extent is the
    // ellipse with room for the blur on every side (margin()).
    [[nodiscard]] static QImage renderBlob(const Blob &blob, int scaleDown);
    [[nodiscard]] static qreal margin(const Blob &blob);
    // The backdrop of an item of the given size after elapsed ms, at
    // 1/scaleDown; blurred holds renderBlob of each blob.
    [[nodiscard]] static QImage composeFrame(const QSizeF &size, const QColor &base,
                                             const QList<Blob> &blobs, const QList<QImage> &blurred,
                                             qreal elapsedMs, int scaleDown);
    // A composed frame with the colour laid over it, as a translucent
    // rectangle of that colour would show over the frame.
    [[nodiscard]] static QImage tinted(const QImage &frame, const QColor &tint);
    // The item's area cut into pieces that each lie under the same tints:
    // bit i of a piece's mask stands for tints[i]. Tints that are clear or
    // lie outside the area are left out; with none left, one piece of mask 0.
    [[nodiscard]] static QList<std::pair<quint32, QRectF>> tintPieces(const QRectF &area, const QList<Tint> &tints);

signals:
    void baseColorChanged();
    void blobsChanged();
    void elapsedChanged();
    void tintsChanged();
    void coveredChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QColor m_baseColor = Qt::black;
    QVariantList m_blobList;
    QList<Blob> m_blobs;
    QList<QImage> m_blurred; // built on the render thread while the GUI thread waits
    bool m_blurredStale = true;
    qreal m_elapsed = 0;
    QVariantList m_tintList;
    QList<Tint> m_tints;
    QRectF m_covered;
};
