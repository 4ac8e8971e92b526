#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

// Small rules of the shared components, kept out of QML so they can be tested.

// A fraction for the progress ring and bar: at or below 0 gives 0, above 1
// gives 1; a value that is not a number draws as 0.
[[nodiscard]] double clampProgress(double progress);
// The ring's centre figure: the integer part of the fraction in per cent.
[[nodiscard]] int percentFigure(double fraction);

struct BadgeStyle
{
    QString icon;
    QString label;
    QString colorHex;
};

// Priority 1 low, 2 medium, 3 high; any other number reads as medium, as the
// goal cards and rows read a priority that converts to no case.
[[nodiscard]] BadgeStyle priorityBadgeStyle(int priority);
// "accelerating", "coasting", "stalling"; anything else reads as coasting.
[[nodiscard]] BadgeStyle momentumBadgeStyle(const QString &state);

// Whether a date picker offers the day: on or after the local day of the
// minimum; any day when there is no minimum (an invalid date).
[[nodiscard]] bool dayOffered(QDate day, const QDateTime &minimum);

// The colour of `top` laid over `bottom` (both straight alpha): one fill
// showing the same as the two drawn in turn, so a card's translucent layers
// can be blended over the window once instead of twice.
[[nodiscard]] QColor layeredColor(const QColor &top, const QColor &bottom);

class ComponentRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE double clampProgress(double progress) const { return ::clampProgress(progress); }
    Q_INVOKABLE int percentFigure(double fraction) const { return ::percentFigure(fraction); }
    Q_INVOKABLE QColor layeredColor(const QColor &top, const QColor &bottom) const
    {
        return ::layeredColor(top, bottom);
    }
    // {icon, label, color} of a badge.
    Q_INVOKABLE QVariantMap priorityBadge(int priority) const;
    Q_INVOKABLE QVariantMap momentumBadge(const QString &state) const;
    // A day as the user's locale writes it in its medium style ("Dec 14,
    // 2026" in US English, "14.12.2026" in German).
    Q_INVOKABLE QString mediumDate(const QDateTime &dateTime) const;
    // A picker's cell for the day (month 0-11, as QML dates count them).
    Q_INVOKABLE bool dayOffered(int year, int month, int day, const QDateTime &minimum) const
    {
        return ::dayOffered(QDate(year, month + 1, day), minimum);
    }
};
