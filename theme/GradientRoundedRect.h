#pragma once

#include <QColor>
#include <QQuickItem>
#include <QVariantList>

// A rounded rectangle whose fill and border run a diagonal gradient from the
// top-left to the bottom-right corner (or from the left edge to the right
// one) through evenly spaced colours; Qt Quick
// of this version strokes with flat colours only. The border lies inside the
// shape. An empty colour list draws nothing for that part.
//
// The painted picture is kept by its size and colours, so cards that come
// back (a page shown again, a grid of equal tiles) reuse it instead of being
// painted again while the window waits for its next frame.
class GradientRoundedRect : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList fillColors READ fillColors WRITE setFillColors NOTIFY appearanceChanged)
    // A flat colour under the fill, in the same shape. A translucent card's
    // material and tint then reach the window as one picture: under a
    // software renderer every layer blended over the whole card is paid
    // again on each frame the backdrop moves.
    Q_PROPERTY(QColor baseColor READ baseColor WRITE setBaseColor NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList borderColors READ borderColors WRITE setBorderColors NOTIFY appearanceChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY appearanceChanged)
    // Leading edge to trailing edge instead of corner to corner.
    Q_PROPERTY(bool horizontal READ horizontal WRITE setHorizontal NOTIFY appearanceChanged)

public:
    explicit GradientRoundedRect(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    [[nodiscard]] QVariantList fillColors() const { return m_fillColors; }
    void setFillColors(const QVariantList &colors);
    [[nodiscard]] QColor baseColor() const { return m_baseColor; }
    void setBaseColor(const QColor &color);
    [[nodiscard]] QVariantList borderColors() const { return m_borderColors; }
    void setBorderColors(const QVariantList &colors);
    [[nodiscard]] qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    [[nodiscard]] bool horizontal() const { return m_horizontal; }
    void setHorizontal(bool horizontal);

    // Draws the shape over the item's rectangle.
    void paint(QPainter *painter) const;

signals:
    void appearanceChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    qreal m_radius = 12;
    QVariantList m_fillColors;
    QColor m_baseColor = Qt::transparent;
    QVariantList m_borderColors;
    qreal m_borderWidth = 1;
    bool m_horizontal = false;
    QByteArray m_pictureKey; // of the picture the node shows
};
