#include "goals/GoalTexts.h"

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
    return c == u'\t' || c.category() == QChar::Separator_Space;
}
} // namespace

bool GoalTexts::isBlankTitle(const QString &title)
{
    return std::all_of(title.begin(), title.end(), isSpaceOrTab);
}

std::optional<double> GoalTexts::parseAmount(const QString &text)
{
    const std::string s = text.toStdString();
    if (s.empty())
        return std::nullopt;
    const char *first = s.data();
    const char *last = s.data() + s.size();
    bool negative = false;
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first;
    }
    // from_chars takes neither a plus sign nor a second sign.
    if (first == last || *first == '+' || *first == '-')
        return std::nullopt;
    double value = 0;
    std::from_chars_result r;
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        first += 2;
        if (*first == '+' || *first == '-')
            return std::nullopt;
        r = std::from_chars(first, last, value, std::chars_format::hex);
    } else {
        r = std::from_chars(first, last, value, std::chars_format::general);
    }
    if (r.ec == std::errc::result_out_of_range) {
        // Too small to represent reads as zero; too large is infinity, refused.
        const std::string digits(first, last);
        const double approx = std::strtod(digits.c_str(), nullptr);
        if (std::isinf(approx))
            return std::nullopt;
        return negative ? -0.0 : 0.0;
    }
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

QString GoalTexts::standardDoubleText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    const double magnitude = std::fabs(value);
    char buffer[64];
    // Plain decimal from 1e-4 up to 2^53, exponent form outside, as the
    // standard description of a double does.
    if (magnitude < 1e-4 || magnitude >= 0x1.0p53) {
        auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        std::string s(buffer, r.ptr);
        // to_chars writes e+16 / e-05 already; keep at least two exponent digits.
        return QString::fromStdString(s);
    }
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string s(buffer, r.ptr);
    if (s.find('.') == std::string::npos)
        s += ".0";
    return QString::fromStdString(s);
}

qint64 GoalTexts::truncatedWhole(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9223372036854775807.0; // rounds up to 2^63
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
}

QString GoalTexts::cardDeadlineText(int days)
{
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
