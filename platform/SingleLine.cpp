/*
 * Turns each line break of a text into one space, so the result is one line. Text without a break
 * is returned as it came; otherwise everything before the first break is copied in one go.
 */
#include "platform/SingleLine.h"

namespace SingleLine {

namespace {

bool isBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x85:   // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

} // namespace

QString from(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && !isBreak(text[i]))
        ++i;
    if (i == text.size())
        return text;
    QString out;
    out.reserve(text.size());
    out.append(QStringView(text).first(i));
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!isBreak(c)) {
            out.append(c);
            continue;
        }
        // The CR is skipped so that its LF gives the only space: "a\r\nb" becomes "a b".
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        out.append(u' ');
    }
    return out;
}

std::optional<QString> from(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return from(*text);
}

} // namespace SingleLine
