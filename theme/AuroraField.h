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
    // A flat colour (its alpha the strength) laid over the backdrop inside
    // tintRect (the item's coordinates): a page that dims the backdrop under
    // it asks for this instead of drawing a translucent rectangle of its own.
    // The dimmed part is drawn as one opaque picture, so the software
    // renderer does not blend a second layer over the whole page on every
    // step of the drift.
    Q_PROPERTY(QColor tintColor READ tintColor WRITE setTintColor NOTIFY tintChanged)
    Q_PROPERTY(QRectF tintRect READ tintRect WRITE setTintRect NOTIFY tintChanged)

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

    static constexpr int kScaleDown = 4;

    explicit AuroraField(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor baseColor() const { return m_baseColor; }
    void setBaseColor(const QColor &color);
    [[nodiscard]] QVariantList blobs() const { return m_blobList; }
    void setBlobs(const QVariantList &blobs);
    [[nodiscard]] qreal elapsed() const { return m_elapsed; }
    void setElapsed(qreal elapsed);
    [[nodiscard]] const QList<Blob> &blobTable() const { return m_blobs; }
    [[nodiscard]] QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor &color);
    [[nodiscard]] QRectF tintRect() const { return m_tintRect; }
    void setTintRect(const QRectF &rect);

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

signals:
    void baseColorChanged();
    void blobsChanged();
    void elapsedChanged();
    void tintChanged();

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
    QColor m_tintColor = Qt::transparent;
    QRectF m_tintRect;
};
