/*
 * Turns goal values into the short texts and whole numbers the views show, and decides whether the
 * editor's input can be saved. Text order and number conversion are handed to the platform
 * helpers, while the blank-title, clamping and deadline rules are worked out here.
 */
#include "goals/GoalTexts.h"

#include "platform/NumberText.h"
#include "platform/TextOrder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

bool GoalTexts::canonicallyEqual(const QString &a, const QString &b)
{
    return TextOrder::canonicallyEqual(a, b);
}

bool GoalTexts::codePointLess(const QString &a, const QString &b)
{
    return TextOrder::codePointLess(a, b);
}

QStringList GoalTexts::sortedCategories(const QStringList &categories)
{
    return TextOrder::sortedDistinct(categories);
}

namespace {
bool isSpaceOrTab(QChar c)
{
    // A tab is a control character, not a space separator, so it needs its own test.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}
} // namespace

bool GoalTexts::isBlankTitle(const QString &title)
{
    // An empty title is blank too, as all_of holds for an empty range.
    return std::all_of(title.begin(), title.end(), isSpaceOrTab);
}

bool GoalTexts::canSaveGoal(const QString &title, bool needsMoney, const QString &amountText)
{
    if (isBlankTitle(title))
        return false;
    // Unreadable amount text left in a goal without money does not block saving.
    return !needsMoney || amountText.isEmpty() || parseAmount(amountText).has_value();
}

std::optional<double> GoalTexts::parseAmount(const QString &text)
{
    return ::parseAmount(text);
}

QString GoalTexts::standardDoubleText(double value)
{
    return ::standardDoubleText(value);
}

qint64 GoalTexts::truncatedWhole(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9223372036854775807.0; // rounds up to 2^63
    // The limit is one past the largest qint64, so equality must clamp too: casting 2^63 would be
    // undefined.
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
}

QString GoalTexts::cardDeadlineText(int days)
{
    // Widened before negating, since the lowest int has no positive int counterpart.
    if (days < 0)
        return QStringLiteral("Overdue by %1d").arg(-static_cast<qint64>(days));
    if (days == 0)
        return QStringLiteral("Due today");
    if (days == 1)
        return QStringLiteral("Due tomorrow");
    return QStringLiteral("Due in %1 days").arg(days);
}

QString GoalTexts::rowDeadlineText(int days)
{
    if (days < 0)
        return QStringLiteral("Overdue");
    return QStringLiteral("Due in %1d").arg(days);
}
