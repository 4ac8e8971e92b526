#pragma once

#include <QColor>
#include <QPointF>
#include <QQuickItem>

#include <vector>

// A ring's stroke: the circle from twelve o'clock clockwise over a fraction
// of it, drawn as triangles with a one-pixel soft edge, so it is smooth
// without multisampling and cheap to redraw on every frame of a sweep. With
// roundCaps the two ends are rounded; with gradient the stroke's opacity
// follows the ring's angular gradient (see opacityAt), else it is flat.
class ProgressArc : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    // Radius of the stroke's centre line, centred in the item.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool gradient READ gradient WRITE setGradient NOTIFY gradientChanged)
    Q_PROPERTY(bool roundCaps READ roundCaps WRITE setRoundCaps NOTIFY roundCapsChanged)

public:
    // One corner of a triangle: a position in the item and the colour's
    // opacity there (the soft edge fades it to 0).
    struct Vertex
    {
        QPointF position;
        float opacity;
    };

    explicit ProgressArc(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    [[nodiscard]] qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] bool gradient() const { return m_gradient; }
    void setGradient(bool gradient);
    [[nodiscard]] bool roundCaps() const { return m_roundCaps; }
    void setRoundCaps(bool round);

    // The ring's angular gradient: the colour at opacity 0.5, 1 and 0.8 from
    // twelve o'clock once round, turned a quarter back, so the arc starts at
    // 0.75, is full at three o'clock and meets its start (0.5) at nine.
    // fraction is the position along the arc, 0 at the top, clockwise.
    [[nodiscard]] static float opacityAt(qreal fraction, bool gradient);
    // The triangles of an arc centred at centre, with an edge that fades over
    // `feather` item units on each side of the outline.
    [[nodiscard]] static std::vector<Vertex> triangles(QPointF centre, qreal progress, qreal radius,
                                                       qreal lineWidth, bool roundCaps, bool gradient,
                                                       qreal feather);

signals:
    void progressChanged();
    void radiusChanged();
    void lineWidthChanged();
    void colorChanged();
    void gradientChanged();
    void roundCapsChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    template<class T>
    void change(T &member, const T &value, void (ProgressArc::*notify)());

    qreal m_progress = 0;
    qreal m_radius = 20;
    qreal m_lineWidth = 4;
    QColor m_color = Qt::white;
    bool m_gradient = false;
    bool m_roundCaps = false;
};
