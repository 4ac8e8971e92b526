#include "platform/TextOrder.h"

#include <algorithm>

namespace TextOrder {

bool canonicallyEqual(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool nfcCodePointLess(const QString &a, const QString &b)
{
    // UTF-16 order equals code-point order except where a surrogate meets a
    // unit of the BMP above it, so only that case needs care.
    const char16_t *x = reinterpret_cast<const char16_t *>(a.constData());
    const char16_t *y = reinterpret_cast<const char16_t *>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i] == y[i])
            continue;
        const bool xs = QChar::isSurrogate(x[i]);
        const bool ys = QChar::isSurrogate(y[i]);
        // A surrogate starts a code point above every one of the BMP.
        if (xs != ys)
            return ys;
        return x[i] < y[i];
    }
    return a.size() < b.size();
}

bool codePointLess(const QString &a, const QString &b)
{
    return nfcCodePointLess(a.normalized(QString::NormalizationForm_C), b.normalized(QString::NormalizationForm_C));
}

QStringList sortedDistinct(const QStringList &texts)
{
    QStringList nfc;
    nfc.reserve(texts.size());
    for (const QString &t : texts)
        nfc.append(t.normalized(QString::NormalizationForm_C));
    std::sort(nfc.begin(), nfc.end(), nfcCodePointLess);
    nfc.erase(std::unique(nfc.begin(), nfc.end()), nfc.end());
    return nfc;
}

} // namespace TextOrder
