#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>

// A rounded rectangle whose fill and border run a diagonal gradient from the
// top-left to the bottom-right corner (or from the left edge to the right
// one) through evenly spaced colours; Qt Quick
// of this version strokes with flat colours only. The border lies inside the
// shape. An empty colour list draws nothing for that part.
class GradientRoundedRect : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList fillColors READ fillColors WRITE setFillColors NOTIFY appearanceChanged)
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
    [[nodiscard]] QVariantList borderColors() const { return m_borderColors; }
    void setBorderColors(const QVariantList &colors);
    [[nodiscard]] qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    [[nodiscard]] bool horizontal() const { return m_horizontal; }
    void setHorizontal(bool horizontal);

    void paint(QPainter *painter) override;

signals:
    void appearanceChanged();

private:
    qreal m_radius = 12;
    QVariantList m_fillColors;
    QVariantList m_borderColors;
    qreal m_borderWidth = 1;
    bool m_horizontal = false;
};
