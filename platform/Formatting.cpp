/*
 * Turns amounts, dates and time differences into text through ICU, in ICU's default locale. The
 * public functions fetch a formatter from a cache kept per thread and let icuText run the call
 * that writes the text. The caches own the formatters, so the raw pointers handed out must not be
 * closed or passed to another thread. When a formatter can't be opened the result is empty text,
 * except for money, which falls back to a plain number. A formatter keeps the locale it was opened
 * with, so a later change of default does not reach those already cached.
 */
#include "platform/Formatting.h"

#include <QHash>

#include <unicode/udat.h>
#include <unicode/udatpg.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>
#include <unicode/ureldatefmt.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

struct NumberFormatCloser {
    void operator()(UNumberFormat *f) const { unum_close(f); }
};
struct DateFormatCloser {
    void operator()(UDateFormat *f) const { udat_close(f); }
};
struct RelativeFormatCloser {
    void operator()(URelativeDateTimeFormatter *f) const { ureldatefmt_close(f); }
};
using NumberFormatPtr = std::unique_ptr<UNumberFormat, NumberFormatCloser>;
using DateFormatPtr = std::unique_ptr<UDateFormat, DateFormatCloser>;
using RelativeFormatPtr = std::unique_ptr<URelativeDateTimeFormatter, RelativeFormatCloser>;

// Points into the string itself, so the string has to outlive the call and stay unchanged during
// it.
const UChar *utf16(const QString &s)
{
    return reinterpret_cast<const UChar *>(s.utf16());
}

// Calls an ICU function that writes UTF-16 into a buffer, growing it once
// when the first buffer is too small.
template<typename Fn>
QString icuText(Fn &&fn)
{
    UChar buffer[128];
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = fn(buffer, int32_t(std::size(buffer)), &status);
    // On overflow ICU returns the full length it needs, so a second call with exactly that size is
    // enough. There is then no room for a terminating zero, which ICU reports as a warning and
    // U_SUCCESS accepts.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        QString out(length, Qt::Uninitialized);
        // ICU functions do nothing when they are handed a failed status, so it must be cleared
        // before the second call.
        status = U_ZERO_ERROR;
        fn(reinterpret_cast<UChar *>(out.data()), length, &status);
        return U_SUCCESS(status) ? out : QString();
    }
    if (U_FAILURE(status))
        return {};
    return QString(reinterpret_cast<const QChar *>(buffer), length);
}

bool isCurrencyCode(const QString &code)
{
    if (code.size() != 3)
        return false;
    for (const QChar c : code) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

// Keeps one formatter per code and number of digits, for example under "USD/2". Returns null on
// failure and caches nothing, so the next call tries again.
UNumberFormat *moneyFormat(const QString &code, int fractionDigits)
{
    thread_local std::map<QString, NumberFormatPtr> cache;
    const QString key = code + u'/' + QString::number(fractionDigits);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second.get();

    // Anything but three ASCII letters, such as an empty code, gives a plain decimal number
    // without a currency.
    const bool currency = isCurrencyCode(code);
    UErrorCode status = U_ZERO_ERROR;
    NumberFormatPtr format(unum_open(currency ? UNUM_CURRENCY : UNUM_DECIMAL, nullptr, 0,
                                     nullptr, nullptr, &status));
    if (U_FAILURE(status))
        return nullptr;
    if (currency) {
        const QString upper = code.toUpper();
        unum_setTextAttribute(format.get(), UNUM_CURRENCY_CODE, utf16(upper), 3, &status);
        if (U_FAILURE(status))
            return nullptr;
    }
    // An equal minimum and maximum give exactly the digits asked for, whatever is usual for the
    // currency: yen with 2 digits shows two decimals.
    unum_setAttribute(format.get(), UNUM_MIN_FRACTION_DIGITS, fractionDigits);
    unum_setAttribute(format.get(), UNUM_MAX_FRACTION_DIGITS, fractionDigits);
    // Ties go to the even digit: with two digits 0.125 becomes 0.12 and 0.375 becomes 0.38.
    unum_setAttribute(format.get(), UNUM_ROUNDING_MODE, UNUM_ROUND_HALFEVEN);
    // Entries in a std::map do not move when others are added, so pointers returned earlier stay
    // valid.
    return cache.emplace(key, std::move(format)).first->second.get();
}

UDateFormat *patternFormat(const QString &pattern)
{
    thread_local std::map<QString, DateFormatPtr> cache;
    auto it = cache.find(pattern);
    if (it != cache.end())
        return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    DateFormatPtr format(udat_open(UDAT_PATTERN, UDAT_PATTERN, nullptr, nullptr, 0,
                                   utf16(pattern), int32_t(pattern.size()), &status));
    if (U_FAILURE(status))
        return nullptr;
    return cache.emplace(pattern, std::move(format)).first->second.get();
}

UDateFormat *styleFormat(UDateFormatStyle style)
{
    thread_local std::map<int, DateFormatPtr> cache;
    auto it = cache.find(int(style));
    if (it != cache.end())
        return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    // The first style is for the time and the second for the date, so only the date is written.
    DateFormatPtr format(udat_open(UDAT_NONE, style, nullptr, nullptr, 0, nullptr, 0, &status));
    if (U_FAILURE(status))
        return nullptr;
    return cache.emplace(int(style), std::move(format)).first->second.get();
}

QString bestPattern(const QString &skeleton)
{
    thread_local QHash<QString, QString> cache;
    auto it = cache.constFind(skeleton);
    if (it != cache.constEnd())
        return *it;
    UErrorCode status = U_ZERO_ERROR;
    UDateTimePatternGenerator *generator = udatpg_open(nullptr, &status);
    if (U_FAILURE(status))
        return skeleton;
    const QString pattern = icuText([&](UChar *out, int32_t capacity, UErrorCode *st) {
        return udatpg_getBestPattern(generator, utf16(skeleton), int32_t(skeleton.size()), out,
                                     capacity, st);
    });
    udatpg_close(generator);
    // Falls back to the skeleton itself, which is then used as a pattern. This result is cached,
    // unlike the one returned when the generator can't be opened.
    const QString result = pattern.isEmpty() ? skeleton : pattern;
    cache.insert(skeleton, result);
    return result;
}

URelativeDateTimeFormatter *relativeFormat()
{
    thread_local RelativeFormatPtr format;
    if (!format) {
        UErrorCode status = U_ZERO_ERROR;
        format.reset(ureldatefmt_open(nullptr, nullptr, UDAT_STYLE_LONG,
                                      UDISPCTX_CAPITALIZATION_FOR_MIDDLE_OF_SENTENCE, &status));
        if (U_FAILURE(status))
            format.reset();
    }
    return format.get();
}

QString formatUDate(UDateFormat *format, const QDateTime &dateTime)
{
    if (!format || !dateTime.isValid())
        return {};
    // ICU also counts milliseconds since 1970 in UTC, so the value needs no conversion.
    const UDate when = UDate(dateTime.toMSecsSinceEpoch());
    return icuText([&](UChar *out, int32_t capacity, UErrorCode *status) {
        return udat_format(format, when, out, capacity, nullptr, status);
    });
}

QDateTime startOfLocalDay(QDate day)
{
    // Gives the first moment that exists on that day, which is not midnight where the clocks skip
    // it.
    return day.startOfDay(Qt::LocalTime);
}

URelativeDateTimeUnit icuUnit(Formatting::RelativeUnit unit)
{
    switch (unit) {
    case Formatting::RelativeUnit::Second:
        return UDAT_REL_UNIT_SECOND;
    case Formatting::RelativeUnit::Minute:
        return UDAT_REL_UNIT_MINUTE;
    case Formatting::RelativeUnit::Hour:
        return UDAT_REL_UNIT_HOUR;
    case Formatting::RelativeUnit::Day:
        return UDAT_REL_UNIT_DAY;
    case Formatting::RelativeUnit::Week:
        return UDAT_REL_UNIT_WEEK;
    case Formatting::RelativeUnit::Month:
        return UDAT_REL_UNIT_MONTH;
    case Formatting::RelativeUnit::Year:
        return UDAT_REL_UNIT_YEAR;
    }
    return UDAT_REL_UNIT_DAY;
}

// Whole calendar months from `from` to `to`, towards zero.
qint64 wholeMonths(const QDateTime &from, const QDateTime &to)
{
    const QDate a = from.date();
    const QDate b = to.date();
    qint64 months = (qint64(b.year()) - a.year()) * 12 + (b.month() - a.month());
    // Checks the plain month difference against the real date. From 31 January to 1 March the
    // difference is 2, but two months on is 31 March, which is past the target, so the result is
    // 1.
    const QDateTime shifted = from.addMonths(int(months));
    if (months > 0 && shifted > to)
        --months;
    else if (months < 0 && shifted < to)
        ++months;
    return months;
}

// Whole calendar days from `from` to `to`, towards zero: a day counts once
// its wall-clock time has come round again, whatever length the day had.
qint64 wholeDays(const QDateTime &from, const QDateTime &to)
{
    // From 10 May 18:00 to 12 May 09:00 the dates are 2 days apart, but 18:00 has not come round
    // again on the 12th, so the result is 1.
    qint64 days = from.date().daysTo(to.date());
    if (days > 0 && to.time() < from.time())
        --days;
    else if (days < 0 && to.time() > from.time())
        ++days;
    return days;
}

} // namespace

QString Formatting::money(double amount, const QString &currencyCode, int fractionDigits)
{
    UNumberFormat *format = moneyFormat(currencyCode, std::clamp(fractionDigits, 0, 6));
    if (!format)
        return QString::number(amount, 'f', fractionDigits);
    return icuText([&](UChar *out, int32_t capacity, UErrorCode *status) {
        return unum_formatDouble(format, amount, out, capacity, nullptr, status);
    });
}

QString Formatting::date(const QDateTime &dateTime, const QString &pattern)
{
    return formatUDate(patternFormat(pattern), dateTime.toLocalTime());
}

QString Formatting::date(QDate day, const QString &pattern)
{
    if (!day.isValid())
        return {};
    return date(startOfLocalDay(day), pattern);
}

QString Formatting::dateFromSkeleton(const QDateTime &dateTime, const QString &skeleton)
{
    return date(dateTime, bestPattern(skeleton));
}

QString Formatting::mediumDate(const QDateTime &dateTime)
{
    return formatUDate(styleFormat(UDAT_MEDIUM), dateTime);
}

QString Formatting::mediumDate(QDate day)
{
    if (!day.isValid())
        return {};
    return mediumDate(startOfLocalDay(day));
}

QString Formatting::relative(double offset, RelativeUnit unit)
{
    URelativeDateTimeFormatter *format = relativeFormat();
    if (!format || !std::isfinite(offset))
        return {};
    return icuText([&](UChar *out, int32_t capacity, UErrorCode *status) {
        // Always writes a number, as in "1 day ago"; relativeDays uses the other ICU call, which
        // may choose a word such as "yesterday".
        return ureldatefmt_formatNumeric(format, offset, icuUnit(unit), out, capacity, status);
    });
}

QString Formatting::relativeDays(int days)
{
    URelativeDateTimeFormatter *format = relativeFormat();
    if (!format)
        return {};
    return icuText([&](UChar *out, int32_t capacity, UErrorCode *status) {
        return ureldatefmt_format(format, double(days), UDAT_REL_UNIT_DAY, out, capacity, status);
    });
}

QString Formatting::relativeTo(const QDateTime &dateTime, const QDateTime &now)
{
    if (!dateTime.isValid() || !now.isValid())
        return {};
    const QDateTime from = now.toLocalTime();
    const QDateTime to = dateTime.toLocalTime();
    // Tries units from the largest down and takes the first that is not zero. The divisions drop
    // the rest, so 14 months become 1 year and 13 days become 1 week. A time before now gives
    // negative values, which also round towards zero.
    const qint64 months = wholeMonths(from, to);
    if (months >= 12 || months <= -12)
        return relative(double(months / 12), RelativeUnit::Year);
    if (months != 0)
        return relative(double(months), RelativeUnit::Month);
    const qint64 days = wholeDays(from, to);
    if (days >= 7 || days <= -7)
        return relative(double(days / 7), RelativeUnit::Week);
    if (days != 0)
        return relative(double(days), RelativeUnit::Day);
    // Elapsed time, while the days above go by the wall clock. When the clocks go back, a gap
    // short of one wall-clock day can last over 24 hours and is then given in hours.
    const qint64 seconds = from.secsTo(to);
    const qint64 magnitude = seconds < 0 ? -seconds : seconds;
    if (magnitude >= 3600)
        return relative(double(seconds / 3600), RelativeUnit::Hour);
    if (magnitude >= 60)
        return relative(double(seconds / 60), RelativeUnit::Minute);
    return relative(double(seconds), RelativeUnit::Second);
}

QString Formatting::localeName()
{
    // The same default that the formatters above get by passing a null locale.
    return QString::fromLatin1(uloc_getDefault());
}
