/*
 * Small pure rules behind the shared components: clamping progress, choosing badge looks,
 * flattening two colour layers and deciding which days a picker offers. The ComponentRules methods
 * here look up a style by priority or state and turn it into a map for QML; nothing keeps state
 * between calls.
 */
#include "theme/ThemeHelpers.h"

#include "theme/ColorConversion.h"
#include "platform/Formatting.h"
#include "platform/NumberText.h"

#include <cmath>

double clampProgress(double progress)
{
    // NaN compares false with everything, so without its own test it would pass both range checks
    // and be returned as it came.
    if (std::isnan(progress) || progress <= 0)
        return 0;
    if (progress > 1)
        return 1;
    return progress;
}

int percentFigure(double fraction)
{
    return clampedWholePercent(clampProgress(fraction));
}

BadgeStyle priorityBadgeStyle(int priority)
{
    switch (priority) {
    case 1:
        return {QStringLiteral("arrow.down"), QStringLiteral("Low"), QStringLiteral("#059669")};
    case 3:
        return {QStringLiteral("arrow.up"), QStringLiteral("High"), QStringLiteral("#F43F5E")};
    default:
        return {QStringLiteral("minus"), QStringLiteral("Medium"), QStringLiteral("#D97706")};
    }
}

BadgeStyle momentumBadgeStyle(const QString &state)
{
    if (state == QLatin1String("accelerating"))
        return {QStringLiteral("flame.fill"), QStringLiteral("Accelerating"), QStringLiteral("#059669")};
    if (state == QLatin1String("stalling"))
        return {QStringLiteral("tortoise.fill"), QStringLiteral("Stalling"), QStringLiteral("#F43F5E")};
    return {QStringLiteral("wind"), QStringLiteral("Coasting"), QStringLiteral("#D97706")};
}

namespace {
QVariantMap toMap(const BadgeStyle &style)
{
    // The hex text becomes a QColor here, so QML receives a ready colour under "color" and not a
    // string.
    return {{QStringLiteral("icon"), style.icon},
            {QStringLiteral("label"), style.label},
            {QStringLiteral("color"), colorFromHex(style.colorHex)}};
}
} // namespace

QVariantMap ComponentRules::priorityBadge(int priority) const
{
    return toMap(priorityBadgeStyle(priority));
}

QVariantMap ComponentRules::momentumBadge(const QString &state) const
{
    return toMap(momentumBadgeStyle(state));
}

QString ComponentRules::mediumDate(const QDateTime &dateTime) const
{
    return Formatting::mediumDate(dateTime);
}

QColor layeredColor(const QColor &top, const QColor &bottom)
{
    const QColor t = top.toRgb();
    const QColor b = bottom.toRgb();
    const float ta = t.alphaF();
    // The bottom shows only through what the top leaves open. White at alpha 0.5 over black at 0.5
    // gives ba 0.25, alpha 0.75 and channels of 0.5 / 0.75, about 0.67.
    const float ba = b.alphaF() * (1 - ta);
    const float alpha = ta + ba;
    // Two fully transparent colours would otherwise divide by zero below.
    if (alpha <= 0)
        return QColor::fromRgbF(0, 0, 0, 0);
    const auto channel = [&](float top, float bottom) { return (top * ta + bottom * ba) / alpha; };
    return QColor::fromRgbF(channel(t.redF(), b.redF()), channel(t.greenF(), b.greenF()),
                            channel(t.blueF(), b.blueF()), alpha);
}

bool dayOffered(QDate day, const QDateTime &minimum)
{
    // The minimum is compared as a local day, without its time: a minimum at 15:00 still offers
    // that same day.
    return !minimum.isValid() || day >= minimum.toLocalTime().date();
}
