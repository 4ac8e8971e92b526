#include "theme/Motion.h"

#include <QPointF>

#include <cmath>
#include <numbers>

double springStepResponse(const SpringParameters &spring, double t)
{
    if (t <= 0)
        return 0;
    const double omega = 2 * std::numbers::pi / spring.response;
    const double zeta = spring.dampingFraction;
    double displacement;
    if (zeta < 1) {
        const double omegaD = omega * std::sqrt(1 - zeta * zeta);
        displacement = std::exp(-zeta * omega * t)
            * (std::cos(omegaD * t) + (zeta * omega / omegaD) * std::sin(omegaD * t));
    } else if (zeta == 1) {
        displacement = std::exp(-omega * t) * (1 + omega * t);
    } else {
        const double root = std::sqrt(zeta * zeta - 1);
        const double r1 = -omega * (zeta - root);
        const double r2 = -omega * (zeta + root);
        displacement = (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
    }
    return 1 - displacement;
}

double springSettleDuration(const SpringParameters &spring)
{
    // Walk the response in 1 ms steps and keep the last time it was further
    // than the tolerance from the target; the envelope bounds the search.
    constexpr double tolerance = 0.001;
    constexpr double step = 0.001;
    double last = 0;
    for (double t = 0; t < 10.0; t += step) {
        if (std::abs(1 - springStepResponse(spring, t)) > tolerance)
            last = t;
        else if (t - last > spring.response * 2)
            break;
    }
    return last + step;
}

namespace {

template<const SpringParameters &Spring>
qreal springEasing(qreal progress)
{
    static const double duration = springSettleDuration(Spring);
    if (progress >= 1)
        return 1;
    return springStepResponse(Spring, progress * duration);
}

template<const SpringParameters &Spring>
QEasingCurve curveFor()
{
    QEasingCurve curve;
    curve.setCustomType(&springEasing<Spring>);
    return curve;
}

int durationMs(const SpringParameters &spring)
{
    return int(std::lround(springSettleDuration(spring) * 1000));
}

} // namespace

QEasingCurve springStandardCurve() { return curveFor<kSpringStandard>(); }
QEasingCurve springBouncyCurve() { return curveFor<kSpringBouncy>(); }
QEasingCurve springSnappyCurve() { return curveFor<kSpringSnappy>(); }
QEasingCurve springTabCurve() { return curveFor<kSpringTab>(); }

int Motion::springStandardDuration() const
{
    static const int ms = durationMs(kSpringStandard);
    return ms;
}

int Motion::springBouncyDuration() const
{
    static const int ms = durationMs(kSpringBouncy);
    return ms;
}

int Motion::springSnappyDuration() const
{
    static const int ms = durationMs(kSpringSnappy);
    return ms;
}

QEasingCurve Motion::spring(const QString &name) const
{
    if (name == QLatin1String("springBouncy"))
        return springBouncyCurve();
    if (name == QLatin1String("springSnappy"))
        return springSnappyCurve();
    if (name == QLatin1String("springTab"))
        return springTabCurve();
    return springStandardCurve();
}

int Motion::springDuration(const QString &name) const
{
    if (name == QLatin1String("springBouncy"))
        return springBouncyDuration();
    if (name == QLatin1String("springSnappy"))
        return springSnappyDuration();
    if (name == QLatin1String("springTab")) {
        static const int ms = durationMs(kSpringTab);
        return ms;
    }
    return springStandardDuration();
}

namespace {
QEasingCurve cubic(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}
} // namespace

QEasingCurve Motion::easeOut() const
{
    return cubic(0, 0, 0.58, 1);
}

QEasingCurve Motion::easeInOut() const
{
    return cubic(0.42, 0, 0.58, 1);
}

double Motion::ambientPosition(double elapsedMs, double periodMs) const
{
    return ambientTravel(elapsedMs, periodMs);
}

double ambientTravel(double elapsedMs, double periodMs)
{
    if (periodMs <= 0 || elapsedMs <= 0)
        return 0;
    static const QEasingCurve easeInOut = cubic(0.42, 0, 0.58, 1);
    const double cycles = elapsedMs / periodMs;
    const double leg = std::floor(cycles);
    const double eased = easeInOut.valueForProgress(cycles - leg);
    return std::fmod(leg, 2.0) == 0 ? eased : 1 - eased;
}
