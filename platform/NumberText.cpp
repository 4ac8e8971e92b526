#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <locale.h>

namespace {

// strtod follows LC_NUMERIC; amounts always use '.', whatever the locale.
locale_t cLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

template<typename Int>
Int saturatingCast(double value)
{
    if (std::isnan(value))
        return 0;
    // The maximum of a 64-bit integer is not a double; 2^63 is, and anything
    // at or above it saturates.
    constexpr double upper = -static_cast<double>(std::numeric_limits<Int>::min());
    if (value >= upper)
        return std::numeric_limits<Int>::max();
    if (value <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

} // namespace

std::optional<double> parseAmount(QStringView text)
{
    // Only ASCII can form a number; anything else fails here rather than
    // being narrowed into something that parses.
    std::string s;
    s.reserve(std::size_t(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        s += char(c.unicode());
    }
    if (s.empty())
        return std::nullopt;
    const char *first = s.data();
    const char *const last = s.data() + s.size();
    bool negative = false;
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first;
    }
    // from_chars takes neither a plus sign nor a second sign, and spells
    // hexadecimal without its prefix.
    if (first == last || *first == '+' || *first == '-')
        return std::nullopt;
    double value = 0;
    std::from_chars_result r;
    bool hex = false;
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        first += 2;
        hex = true;
        if (*first == '+' || *first == '-')
            return std::nullopt;
        r = std::from_chars(first, last, value, std::chars_format::hex);
    } else {
        r = std::from_chars(first, last, value, std::chars_format::general);
    }
    if (r.ec == std::errc::result_out_of_range) {
        if (r.ptr != last)
            return std::nullopt;
        // Too small to represent reads as zero; too large is refused.
        const std::string digits(first, last);
        const double approx = strtod_l((hex ? "0x" + digits : digits).c_str(), nullptr, cLocale());
        if (std::isinf(approx))
            return std::nullopt;
        return negative ? -0.0 : 0.0;
    }
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(value) || value > kMaxAmount)
        return std::nullopt;
    return negative ? -value : value;
}

QString standardDoubleText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    const double magnitude = std::fabs(value);
    char buffer[64];
    if (magnitude < 1e-4 || magnitude >= 0x1.0p53) {
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        return QString::fromLatin1(buffer, r.ptr - buffer);
    }
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, r.ptr - buffer);
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

std::int64_t truncateToInt64(double value)
{
    return saturatingCast<std::int64_t>(std::trunc(value));
}

int truncateToInt(double value)
{
    return saturatingCast<int>(std::trunc(value));
}

std::int64_t roundToInt64(double value)
{
    return saturatingCast<std::int64_t>(std::round(value));
}

int roundToInt(double value)
{
    return saturatingCast<int>(std::round(value));
}

namespace {
// value itself when it lies within a relative 1e-11 of its nearest whole
// number, else value truncated towards zero; not finite values pass through.
double snappedWhole(double value)
{
    if (!std::isfinite(value))
        return value;
    const double nearest = std::round(value);
    const double tolerance = 1e-11 * std::max(1.0, std::fabs(value));
    return std::fabs(value - nearest) <= tolerance ? nearest : std::trunc(value);
}
} // namespace

int wholePercent(double fraction)
{
    return saturatingCast<int>(snappedWhole(fraction * 100.0));
}

std::int64_t wholeNumber(double value)
{
    return saturatingCast<std::int64_t>(snappedWhole(value));
}

int clampedWholePercent(double fraction)
{
    return std::clamp(wholePercent(fraction), 0, 100);
}
