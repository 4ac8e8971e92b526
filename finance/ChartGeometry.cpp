/*
 * Turns numbers into SVG path text for donut and bar charts and works out round axis values. For a
 * donut, the values that count share one full turn. A running start angle passes from value to
 * value, and each share becomes either a whole ring or one sector. Points are computed as angles
 * and radii, then written as text with two decimals. No state is kept between calls, so each
 * result depends on the arguments alone.
 */
#include "finance/ChartGeometry.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

QString num(double v)
{
    // QString::number ignores the locale, so the decimal sign stays a point, as SVG path syntax
    // needs.
    return QString::number(v, 'f', 2);
}

QString pt(QPointF p)
{
    return num(p.x()) + QLatin1Char(' ') + num(p.y());
}

// Clockwise from the top, as a clock's hand runs (y grows downwards).
QPointF polar(QPointF centre, double radius, double angle)
{
    return {centre.x() + radius * std::sin(angle), centre.y() - radius * std::cos(angle)};
}

QPointF toward(QPointF from, QPointF to, double distance)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    // Two equal points give no direction, so the start point is returned instead of dividing by
    // zero.
    return length > 0 ? from + d * (distance / length) : from;
}

// Each circle is drawn as two half arcs, because an SVG arc that ends where it starts draws
// nothing.
QString ring(QPointF c, double outer, double inner)
{
    // The inner circle runs the other way, so the hole stays empty under
    // either fill rule.
    return QStringLiteral("M %1 A %2 %2 0 1 1 %3 A %2 %2 0 1 1 %1 Z M %4 A %5 %5 0 1 0 %6 A %5 %5 0 1 0 %4 Z")
        .arg(pt({c.x(), c.y() - outer}), num(outer), pt({c.x(), c.y() + outer}), pt({c.x(), c.y() - inner}),
             num(inner), pt({c.x(), c.y() + inner}));
}

QString sector(QPointF c, double R, double r, double a, double b, double inset, double corner)
{
    const double sweep = b - a;
    // Under half a pixel at the rim it could not be seen; a thin sector
    // gives up part of its gap rather than vanish.
    if (sweep * R < 0.5)
        return {};
    // The gap takes at most half of the sector's inner arc, so some of that arc is left.
    inset = std::min(inset, sweep * r / 2);
    // Half the gap comes off each side, turned into an angle per radius: with inset 2, R 60 and r
    // 33 that is 1/60 and 1/33 radian, so the gap is equally long on both arcs.
    const double dR = inset / 2 / R;
    const double dr = inset / 2 / r;
    // Two corners must fit across the ring's thickness and along the inner arc that the gap
    // leaves.
    corner = std::max(0.0, std::min({corner, (R - r) / 2, (sweep * r - inset) / 2}));

    const QPointF Ao = polar(c, R, a + dR), Ai = polar(c, r, a + dr);
    const QPointF Bo = polar(c, R, b - dR), Bi = polar(c, r, b - dr);
    const double outerSpan = sweep - 2 * dR - 2 * corner / R;
    const double innerSpan = sweep - 2 * dr - 2 * corner / r;
    // SVG needs the large-arc flag once the drawn arc passes half a turn; otherwise it would take
    // the short way round.
    const QString outerLarge = outerSpan > std::numbers::pi ? QStringLiteral("1") : QStringLiteral("0");
    const QString innerLarge = innerSpan > std::numbers::pi ? QStringLiteral("1") : QStringLiteral("0");

    // The outline runs out to the rim, clockwise along it, back inwards and anticlockwise along
    // the inner arc. Each sharp corner is the control point of its curve.
    QString path;
    path += QStringLiteral("M ") + pt(toward(Ao, Ai, corner));
    path += QStringLiteral(" Q ") + pt(Ao) + QLatin1Char(' ') + pt(polar(c, R, a + dR + corner / R));
    path += QStringLiteral(" A %1 %1 0 %2 1 ").arg(num(R), outerLarge) + pt(polar(c, R, b - dR - corner / R));
    path += QStringLiteral(" Q ") + pt(Bo) + QLatin1Char(' ') + pt(toward(Bo, Bi, corner));
    path += QStringLiteral(" L ") + pt(toward(Bi, Bo, corner));
    path += QStringLiteral(" Q ") + pt(Bi) + QLatin1Char(' ') + pt(polar(c, r, b - dr - corner / r));
    path += QStringLiteral(" A %1 %1 0 %2 0 ").arg(num(r), innerLarge) + pt(polar(c, r, a + dr + corner / r));
    path += QStringLiteral(" Q ") + pt(Ai) + QLatin1Char(' ') + pt(toward(Ai, Ao, corner));
    path += QStringLiteral(" Z");
    return path;
}

bool counts(double v)
{
    return std::isfinite(v) && v > 0;
}

} // namespace

QList<ChartGeometry::Sector> ChartGeometry::donut(const QList<double> &values, double size, double innerRatio,
                                                  double inset, double cornerRadius)
{
    QList<Sector> sectors;
    // The total must be complete before any share can be worked out, hence two passes.
    double total = 0;
    int drawn = 0;
    for (double v : values) {
        if (counts(v)) {
            total += v;
            ++drawn;
        }
    }
    const QPointF centre(size / 2, size / 2);
    const double R = size / 2;
    const double r = R * innerRatio;
    double start = 0;
    for (double v : values) {
        Sector s;
        s.value = v;
        if (counts(v) && std::isfinite(total) && total > 0 && R > 0) {
            const double sweep = v / total * 2 * std::numbers::pi;
            s.path = drawn == 1 ? ring(centre, R, r) : sector(centre, R, r, start, start + sweep, inset, cornerRadius);
            // The angle moves on even when the sector was too thin to draw, so later sectors keep
            // their places.
            start += sweep;
        }
        // Values without a path are appended too, so result and input share their indexes.
        sectors.append(s);
    }
    return sectors;
}

QList<double> ChartGeometry::axisTicks(double maxValue, int targetCount)
{
    if (!std::isfinite(maxValue) || maxValue <= 0 || targetCount < 1)
        return {0};
    // For 870 and 4 steps, raw is 217.5, magnitude 100 and normal 2.175. The step becomes 250 and
    // the ticks run from 0 to 1000.
    const double raw = maxValue / targetCount;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normal = raw / magnitude;
    double step = 10;
    for (double candidate : {1.0, 2.0, 2.5, 5.0}) {
        if (normal <= candidate) {
            step = candidate;
            break;
        }
    }
    step *= magnitude;
    // The small subtraction keeps rounding noise from adding a tick when the maximum is a multiple
    // of the step.
    const int count = std::min(40, int(std::ceil(maxValue / step - 1e-9)));
    QList<double> ticks;
    for (int i = 0; i <= count; ++i)
        ticks.append(i * step);
    return ticks;
}

QString ChartGeometry::bars(const QList<double> &values, double axisMax, double width, double height, int series,
                            int seriesCount, double barRatio)
{
    if (values.isEmpty() || !(axisMax > 0) || !std::isfinite(axisMax) || width <= 0 || height <= 0)
        return {};
    const double band = width / values.size();
    const double barWidth = band * barRatio;
    const double groupWidth = barWidth * seriesCount;
    QString path;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double v = values[i];
        // Negative and non-finite values get no height, and values above axisMax stop at the full
        // height.
        const double h = std::isfinite(v) ? std::clamp(v / axisMax, 0.0, 1.0) * height : 0.0;
        if (h <= 0)
            continue;
        // With width 100, four values, two series and ratio 0.35, a band is 25 and a bar 8.75, so
        // series 1 starts at 12.5 in the first band.
        const double x = i * band + (band - groupWidth) / 2 + series * barWidth;
        if (!path.isEmpty())
            path += QLatin1Char(' ');
        path += QStringLiteral("M %1 L %2 L %3 L %4 Z")
                    .arg(pt({x, height}), pt({x, height - h}), pt({x + barWidth, height - h}), pt({x + barWidth, height}));
    }
    return path;
}
