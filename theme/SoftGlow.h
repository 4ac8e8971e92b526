#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>

// A soft glow or shadow of a rounded rectangle: the item's area in the
// colour, blurred with glowRadius as the blur's spread, so it fades out a few
// radii beyond the edges. cornerRadius is the shape's own radius plus
// glowRadius; spread (0...1) strengthens the colour near the shape. Shadows
// and glows under cards, rows, tiles and dots.
//
// The glow is drawn once into a small picture (a large shape's picture is
// stretched as nine slices), so a glow costs a few textured triangles and no
// shader effect or offscreen layer: lists build dozens of these.
class SoftGlow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal glowRadius READ glowRadius WRITE setGlowRadius NOTIFY glowRadiusChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(qreal spread READ spread WRITE setSpread NOTIFY spreadChanged)

public:
    explicit SoftGlow(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] qreal glowRadius() const { return m_glowRadius; }
    void setGlowRadius(qreal radius);
    [[nodiscard]] qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    [[nodiscard]] qreal spread() const { return m_spread; }
    void setSpread(qreal spread);

    // Pixels the glow reaches beyond the shape, and from the picture's edge
    // to where a large shape's picture no longer changes across its middle.
    [[nodiscard]] static int margin(qreal glowRadius);
    [[nodiscard]] static int slice(qreal glowRadius, qreal cornerRadius);
    // The glow of a rounded rectangle of the given size (pixels) in white, in
    // a picture with `margin` pixels of room on every side, and in a colour.
    [[nodiscard]] static QImage mask(const QSizeF &shape, qreal glowRadius, qreal cornerRadius, qreal spread,
                                     int margin);
    [[nodiscard]] static QImage picture(const QColor &color, const QSizeF &shape, qreal glowRadius,
                                        qreal cornerRadius, qreal spread, int margin);
    // The largest difference (0...255) between the alphas of neighbouring
    // pixels of a premultiplied picture, and whether a picture that changes
    // no faster than that may be drawn from its nearest texel rather than a
    // blend of four: the two then differ by at most half a step wherever the
    // glow falls between pixels.
    [[nodiscard]] static int steepestStep(const QImage &picture);
    [[nodiscard]] static bool drawsNearest(int steepestStep);

signals:
    void colorChanged();
    void glowRadiusChanged();
    void cornerRadiusChanged();
    void spreadChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    template<class T>
    void change(T &member, const T &value, void (SoftGlow::*notify)());

    QColor m_color = Qt::black;
    qreal m_glowRadius = 0;
    qreal m_cornerRadius = 0;
    qreal m_spread = 0;
    bool m_textureStale = true;
};
