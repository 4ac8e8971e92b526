#pragma once

#include <QString>
#include <QStringList>

// The one plain text order of the app for names the user types (categories):
// canonically equivalent texts are one name, and names sort by the Unicode
// code points of their NFC forms, neither localized nor case-folded, so
// "Zebra" comes before "apple" and a prefix before its longer text.
namespace TextOrder {

// Equal after canonical (NFC) normalisation.
[[nodiscard]] bool canonicallyEqual(const QString &a, const QString &b);

// Code-point order of the NFC forms. Comparing UTF-16 units instead would put
// characters above U+FFFF (emoji) before those of U+E000..U+FFFF.
[[nodiscard]] bool codePointLess(const QString &a, const QString &b);

// The same order for texts already in NFC, without normalising again.
[[nodiscard]] bool nfcCodePointLess(const QString &a, const QString &b);

// The distinct texts (canonically) in code-point order, in their NFC forms.
[[nodiscard]] QStringList sortedDistinct(const QStringList &texts);

} // namespace TextOrder
