#include "platform/NumberText.h"

#include <QByteArray>

#include <algorithm>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Checks the grammar documented in the header; returns the ASCII form of the
// number (without a leading '+') or an empty array when it does not match.
QByteArray asciiNumber(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    const QStringView s = text.mid(begin, end - begin);

    qsizetype i = 0;
    QByteArray out;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-')
            out += '-';
        ++i;
    }
    qsizetype digits = 0;
    while (i < s.size() && isDigit(s[i].unicode())) {
        out += char(s[i].unicode());
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == u'.') {
        out += '.';
        ++i;
        while (i < s.size() && isDigit(s[i].unicode())) {
            out += char(s[i].unicode());
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return {};
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        out += 'e';
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
            out += char(s[i].unicode());
            ++i;
        }
        qsizetype expDigits = 0;
        while (i < s.size() && isDigit(s[i].unicode())) {
            out += char(s[i].unicode());
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return {};
    }
    if (i != s.size())
        return {};
    return out;
}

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
    const QByteArray ascii = asciiNumber(text);
    if (ascii.isEmpty())
        return std::nullopt;
    const double value = strtod_l(ascii.constData(), nullptr, cLocale());
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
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

int wholePercent(double fraction)
{
    const double percent = fraction * 100.0;
    if (!std::isfinite(percent))
        return saturatingCast<int>(percent);
    const double nearest = std::round(percent);
    const double tolerance = 1e-11 * std::max(1.0, std::fabs(percent));
    if (std::fabs(percent - nearest) <= tolerance)
        return saturatingCast<int>(nearest);
    return saturatingCast<int>(std::trunc(percent));
}

int clampedWholePercent(double fraction)
{
    return std::clamp(wholePercent(fraction), 0, 100);
}
