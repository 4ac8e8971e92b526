#include "theme/ColorConversion.h"

#include <algorithm>
#include <cmath>

namespace {

bool isAlphanumeric(QChar c)
{
    return c.isLetterOrNumber();
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Unsigned hex scan from the start: optional 0x prefix, then digits up to the
// first non-digit; no digits gives 0. Overflow wraps like the 64-bit scanner
// it stands in for would saturate; texts we read are at most eight digits.
quint64 scanHex(QStringView text)
{
    qsizetype i = 0;
    if (text.size() >= 3 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')
        && hexDigit(text[2]) >= 0)
        i = 2;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0)
            break;
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            return std::numeric_limits<quint64>::max();
        value = (value << 4) | quint64(d);
    }
    return value;
}

// Counts characters as a reader sees them: a surrogate pair is one.
qsizetype characterCount(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

} // namespace

QColor colorFromHex(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && !isAlphanumeric(text[begin]))
        ++begin;
    while (end > begin && !isAlphanumeric(text[end - 1]))
        --end;
    const QStringView trimmed = QStringView(text).mid(begin, end - begin);

    const quint64 v = scanHex(trimmed);
    quint64 r = 0, g = 0, b = 0, a = 255;
    switch (characterCount(trimmed)) {
    case 8:
        a = (v >> 24) & 0xFF;
        r = (v >> 16) & 0xFF;
        g = (v >> 8) & 0xFF;
        b = v & 0xFF;
        break;
    case 6:
        // Only six digits fit; the shift keeps what a wider partial scan left.
        r = (v >> 16) & 0xFF;
        g = (v >> 8) & 0xFF;
        b = v & 0xFF;
        break;
    case 3:
        r = ((v >> 8) & 0xF) * 17;
        g = ((v >> 4) & 0xF) * 17;
        b = (v & 0xF) * 17;
        break;
    default:
        break;
    }
    return QColor::fromRgb(int(r), int(g), int(b), int(a));
}

QString hexString(const QColor &color)
{
    if (!color.isValid())
        return QString::fromLatin1(kHexStringFallback);
    float r = 0, g = 0, b = 0;
    const QColor rgb = color.spec() == QColor::ExtendedRgb ? color : color.toRgb();
    rgb.getRgbF(&r, &g, &b);
    // Each component is truncated toward zero (0.999 gives FE, not FF). A
    // component read from hex text comes back as v / 255 with a float's
    // error, a hair below v; the small allowance keeps such a colour from
    // losing a step on every save. It is far smaller than one step of
    // QColor's 16-bit components, so no genuinely lower value is raised.
    auto channel = [](float c) {
        const double scaled = std::trunc(double(c) * 255.0 + 1e-3);
        return int(std::clamp(scaled, 0.0, 255.0));
    };
    return QStringLiteral("#%1%2%3")
        .arg(channel(r), 2, 16, QLatin1Char('0'))
        .arg(channel(g), 2, 16, QLatin1Char('0'))
        .arg(channel(b), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QColor goalColorFromHex(const std::optional<QString> &colorHex)
{
    return colorFromHex(colorHex.value_or(QString::fromLatin1(kHexStringFallback)));
}
