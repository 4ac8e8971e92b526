#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QQmlEngine>

// A damped spring given as (response, damping fraction): the response is the
// period of the undamped oscillation, the damping fraction 1 is critical
// damping and below it the motion overshoots. Qt animations run on a fixed
// duration and an easing curve, so a spring becomes the normalised curve of
// its step response over the time it takes to settle.
struct SpringParameters
{
    double response = 0.45;
    double dampingFraction = 0.82;
};

// Position of the spring released from 0 towards 1 at time t seconds.
[[nodiscard]] double springStepResponse(const SpringParameters &spring, double t);
// Seconds until the spring stays within 0.1 % of its target.
[[nodiscard]] double springSettleDuration(const SpringParameters &spring);

// Position 0...1 of an ambient back-and-forth motion after elapsed ms: one
// period out along ease-in-out, one period back, forever.
[[nodiscard]] double ambientTravel(double elapsedMs, double periodMs);

inline constexpr SpringParameters kSpringStandard{0.45, 0.82};
inline constexpr SpringParameters kSpringBouncy{0.5, 0.65};
inline constexpr SpringParameters kSpringSnappy{0.3, 0.88};
// The finance tab bar's press: as quick as snappy, with a little more bounce.
inline constexpr SpringParameters kSpringTab{0.3, 0.7};

// The curve of one of the three named springs (ends exactly at 1).
[[nodiscard]] QEasingCurve springStandardCurve();
[[nodiscard]] QEasingCurve springBouncyCurve();
[[nodiscard]] QEasingCurve springSnappyCurve();
[[nodiscard]] QEasingCurve springTabCurve();

// The animation tokens for QML: the springs as easing curves with their settle
// durations (ms), and the eased tokens' durations.
//   NumberAnimation { duration: Motion.springStandardDuration; easing: Motion.springStandard }
class Motion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QEasingCurve springStandard READ springStandard CONSTANT)
    Q_PROPERTY(QEasingCurve springBouncy READ springBouncy CONSTANT)
    Q_PROPERTY(QEasingCurve springSnappy READ springSnappy CONSTANT)
    Q_PROPERTY(int springStandardDuration READ springStandardDuration CONSTANT)
    Q_PROPERTY(int springBouncyDuration READ springBouncyDuration CONSTANT)
    Q_PROPERTY(int springSnappyDuration READ springSnappyDuration CONSTANT)
    // The platform's standard cubic curves: ease-out (0, 0, 0.58, 1) and
    // ease-in-out (0.42, 0, 0.58, 1).
    Q_PROPERTY(QEasingCurve easeOut READ easeOut CONSTANT)
    Q_PROPERTY(QEasingCurve easeInOut READ easeInOut CONSTANT)
    Q_PROPERTY(int easeQuickDuration READ easeQuickDuration CONSTANT)
    Q_PROPERTY(int easeProgressFillDuration READ easeProgressFillDuration CONSTANT)
    Q_PROPERTY(int easeAmbientDuration READ easeAmbientDuration CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] QEasingCurve springStandard() const { return springStandardCurve(); }
    [[nodiscard]] QEasingCurve springBouncy() const { return springBouncyCurve(); }
    [[nodiscard]] QEasingCurve springSnappy() const { return springSnappyCurve(); }
    [[nodiscard]] int springStandardDuration() const;
    [[nodiscard]] int springBouncyDuration() const;
    [[nodiscard]] int springSnappyDuration() const;
    [[nodiscard]] QEasingCurve easeOut() const;
    [[nodiscard]] QEasingCurve easeInOut() const;
    [[nodiscard]] int easeQuickDuration() const { return 300; }
    [[nodiscard]] int easeProgressFillDuration() const { return 1400; }
    [[nodiscard]] int easeAmbientDuration() const { return 9000; }

    // ambientTravel, for QML.
    Q_INVOKABLE double ambientPosition(double elapsedMs, double periodMs) const;

    // By token name ("springStandard", "springBouncy", "springSnappy",
    // "springTab").
    Q_INVOKABLE QEasingCurve spring(const QString &name) const;
    Q_INVOKABLE int springDuration(const QString &name) const;
};
