#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>

// One soft blob of the aurora backdrop: an ellipse filled with a radial
// gradient, blurred. The blur is computed once on the CPU into a small image
// (a blurred blob has no detail to lose) and drawn scaled up; moving the item
// afterwards costs nothing but a textured quad, never a blur per frame.
// The item is the blurred image's full extent, centred on the ellipse.
class AuroraBlob : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY blobChanged)
    Q_PROPERTY(qreal centerOpacity READ centerOpacity WRITE setCenterOpacity NOTIFY blobChanged)
    Q_PROPERTY(qreal endRadius READ endRadius WRITE setEndRadius NOTIFY blobChanged)
    Q_PROPERTY(QSizeF ellipseSize READ ellipseSize WRITE setEllipseSize NOTIFY blobChanged)
    Q_PROPERTY(qreal blurRadius READ blurRadius WRITE setBlurRadius NOTIFY blobChanged)
    // Room the blur needs around the ellipse on every side.
    Q_PROPERTY(qreal margin READ margin NOTIFY blobChanged)

public:
    explicit AuroraBlob(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] qreal centerOpacity() const { return m_centerOpacity; }
    void setCenterOpacity(qreal opacity);
    [[nodiscard]] qreal endRadius() const { return m_endRadius; }
    void setEndRadius(qreal radius);
    [[nodiscard]] QSizeF ellipseSize() const { return m_ellipseSize; }
    void setEllipseSize(const QSizeF &size);
    [[nodiscard]] qreal blurRadius() const { return m_blurRadius; }
    void setBlurRadius(qreal radius);
    [[nodiscard]] qreal margin() const;

    // The blurred blob at 1/scaleDown of its size; public for the tests.
    [[nodiscard]] static QImage renderBlob(const QColor &color, qreal centerOpacity,
                                           qreal endRadius, const QSizeF &ellipseSize,
                                           qreal blurRadius, int scaleDown);

signals:
    void blobChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;

private:
    void invalidate();

    QColor m_color = Qt::white;
    qreal m_centerOpacity = 0.3;
    qreal m_endRadius = 100;
    QSizeF m_ellipseSize{200, 170};
    qreal m_blurRadius = 80;
    bool m_dirty = true;
};
