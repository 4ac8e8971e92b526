#include "theme/ProgressArc.h"

#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTurn = 2 * M_PI;

// The largest step (radians) along a circle of radius r whose chord stays
// within a fifth of a point of the curve, and never above five degrees.
double stepFor(double r)
{
    const double fit = r > 0.2 ? 2 * std::acos(1 - 0.2 / r) : kTurn;
    return std::min(fit, 5 * M_PI / 180);
}

// On the circle of radius r, at fraction f of a turn from twelve o'clock,
// clockwise (y grows downwards).
QPointF onCircle(QPointF centre, double r, double f)
{
    const double a = f * kTurn;
    return centre + QPointF(r * std::sin(a), -r * std::cos(a));
}

void addTriangle(std::vector<ProgressArc::Vertex> &out, const ProgressArc::Vertex &a,
                 const ProgressArc::Vertex &b, const ProgressArc::Vertex &c)
{
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

void addQuad(std::vector<ProgressArc::Vertex> &out, const ProgressArc::Vertex &a, const ProgressArc::Vertex &b,
             const ProgressArc::Vertex &c, const ProgressArc::Vertex &d)
{
    addTriangle(out, a, b, c);
    addTriangle(out, a, c, d);
}

// A half disc of radius `half` at `at`, bulging towards `outward`, its rim
// fading over the feather.
void addCap(std::vector<ProgressArc::Vertex> &out, QPointF at, QPointF outward, QPointF across, double half,
            double feather, float opacity)
{
    const double core = std::max(0.0, half - feather);
    const double rim = half + feather;
    const int segments = std::max(2, int(std::ceil(M_PI / stepFor(rim))));
    auto direction = [&](int i) {
        const double phi = -M_PI / 2 + M_PI * i / segments;
        return outward * std::cos(phi) + across * std::sin(phi);
    };
    for (int i = 0; i < segments; ++i) {
        const QPointF a = direction(i);
        const QPointF b = direction(i + 1);
        addTriangle(out, {at, opacity}, {at + a * core, opacity}, {at + b * core, opacity});
        addQuad(out, {at + a * core, opacity}, {at + a * rim, 0}, {at + b * rim, 0}, {at + b * core, opacity});
    }
}

} // namespace

ProgressArc::ProgressArc(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

template<class T>
void ProgressArc::change(T &member, const T &value, void (ProgressArc::*notify)())
{
    if (member == value)
        return;
    member = value;
    emit (this->*notify)();
    update();
}

void ProgressArc::setProgress(qreal progress) { change(m_progress, progress, &ProgressArc::progressChanged); }
void ProgressArc::setRadius(qreal radius) { change(m_radius, radius, &ProgressArc::radiusChanged); }
void ProgressArc::setLineWidth(qreal width) { change(m_lineWidth, width, &ProgressArc::lineWidthChanged); }
void ProgressArc::setColor(const QColor &color) { change(m_color, color, &ProgressArc::colorChanged); }
void ProgressArc::setGradient(bool gradient) { change(m_gradient, gradient, &ProgressArc::gradientChanged); }
void ProgressArc::setRoundCaps(bool round) { change(m_roundCaps, round, &ProgressArc::roundCapsChanged); }

void ProgressArc::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Drawn in the item's own coordinates: moving the item changes nothing.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

float ProgressArc::opacityAt(qreal fraction, bool gradient)
{
    if (!gradient)
        return 1;
    const qreal t = fraction < 0.75 ? fraction + 0.25 : fraction - 0.75;
    return float(t < 0.5 ? 0.5 + t : 1.0 - 0.4 * (t - 0.5));
}

std::vector<ProgressArc::Vertex> ProgressArc::triangles(QPointF centre, qreal progress, qreal radius,
                                                         qreal lineWidth, bool roundCaps, bool gradient,
                                                         qreal feather)
{
    std::vector<Vertex> out;
    const double p = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    if (p <= 0 || !(lineWidth > 0) || !(radius > 0))
        return out;
    const double half = lineWidth / 2;
    const double inner = std::max(0.0, radius - half);
    const double outer = radius + half;
    // Radii where the stroke fades in, is whole, and fades out; a stroke
    // thinner than its two fades is whole only on its centre line.
    double radii[4] = {std::max(0.0, inner - feather), inner + feather, outer - feather, outer + feather};
    if (radii[1] > radii[2])
        radii[1] = radii[2] = radius;
    if (inner <= 0)
        radii[0] = radii[1] = 0;
    const float fade[4] = {inner <= 0 ? 1.0f : 0.0f, 1, 1, 0};

    // Points along the arc, with the gradient's seam drawn as two points in
    // one place.
    struct Sample
    {
        double fraction;
        float opacity;
    };
    std::vector<Sample> samples;
    const int steps = std::max(1, int(std::ceil(p * kTurn / stepFor(outer + feather))));
    for (int i = 0; i <= steps; ++i) {
        const double f = p * i / steps;
        if (gradient && !samples.empty() && samples.back().fraction < 0.75 && f > 0.75) {
            samples.push_back({0.75, opacityAt(0.75 - 1e-9, true)});
            samples.push_back({0.75, opacityAt(0.75, true)});
        }
        samples.push_back({f, opacityAt(f, gradient)});
    }
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const Sample &a = samples[i];
        const Sample &b = samples[i + 1];
        for (int band = 0; band < 3; ++band) {
            if (radii[band] == radii[band + 1])
                continue;
            addQuad(out, {onCircle(centre, radii[band], a.fraction), fade[band] * a.opacity},
                    {onCircle(centre, radii[band + 1], a.fraction), fade[band + 1] * a.opacity},
                    {onCircle(centre, radii[band + 1], b.fraction), fade[band + 1] * b.opacity},
                    {onCircle(centre, radii[band], b.fraction), fade[band] * b.opacity});
        }
    }

    if (roundCaps && p < 1) {
        for (const double f : {0.0, p}) {
            const double a = f * kTurn;
            const QPointF along(std::cos(a), std::sin(a)); // clockwise
            const QPointF across(std::sin(a), -std::cos(a)); // away from the centre
            const QPointF outward = f == 0.0 ? -along : along;
            addCap(out, onCircle(centre, radius, f), outward, across, half, feather, opacityAt(f, gradient));
        }
    }
    return out;
}

QSGNode *ProgressArc::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGGeometryNode *>(oldNode);
    if (!node) {
        node = new QSGGeometryNode;
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
    }
    // Half a device pixel on each side of the outline: one pixel of fade.
    const qreal feather = 0.5 / window()->effectiveDevicePixelRatio();
    const std::vector<Vertex> vertices = triangles(boundingRect().center(), m_progress, m_radius, m_lineWidth,
                                                   m_roundCaps, m_gradient, feather);
    QSGGeometry *geometry = node->geometry();
    geometry->allocate(int(vertices.size()));
    QSGGeometry::ColoredPoint2D *points = geometry->vertexDataAsColoredPoint2D();
    const QColor rgb = m_color.toRgb();
    for (size_t i = 0; i < vertices.size(); ++i) {
        // The material takes premultiplied colours.
        const double alpha = rgb.alphaF() * std::clamp(double(vertices[i].opacity), 0.0, 1.0);
        auto channel = [alpha](int value) { return uchar(std::lround(value * alpha)); };
        points[i].set(float(vertices[i].position.x()), float(vertices[i].position.y()), channel(rgb.red()),
                      channel(rgb.green()), channel(rgb.blue()), uchar(std::lround(255 * alpha)));
    }
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
