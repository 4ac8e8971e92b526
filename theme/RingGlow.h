#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>

// The soft glow under a progress ring's arc: the arc from the top, clockwise
// over a fraction of the circle, stroked with flat ends and blurred. It is
// drawn and blurred on the CPU into a small picture whenever the fraction
// changes. A blurred offscreen layer would be re-rendered by the renderer on
// every frame of the ring's sweep, which is what made a grid of new cards
// slow to draw.
class RingGlow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    // Radius of the arc's centre line, centred in the item.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal blurRadius READ blurRadius WRITE setBlurRadius NOTIFY blurRadiusChanged)

public:
    explicit RingGlow(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    [[nodiscard]] qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal width);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] qreal blurRadius() const { return m_blurRadius; }
    void setBlurRadius(qreal radius);

    // The glow in a picture of the given size (pixels), the arc centred.
    [[nodiscard]] static QImage render(const QSize &size, qreal progress, qreal radius, qreal strokeWidth,
                                       const QColor &color, qreal blurRadius);

signals:
    void progressChanged();
    void radiusChanged();
    void strokeWidthChanged();
    void colorChanged();
    void blurRadiusChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    template<class T>
    void change(T &member, const T &value, void (RingGlow::*notify)());

    qreal m_progress = 0;
    qreal m_radius = 20;
    qreal m_strokeWidth = 4;
    QColor m_color = Qt::white;
    qreal m_blurRadius = 4;
    bool m_dirty = true;
};
