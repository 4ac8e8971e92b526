#pragma once

#include <QColor>
#include <QString>

// Every colour of the program is kept as text ("#4F46E5"); these turn such
// text into a colour and back. Both are total: unreadable text gives opaque
// black, an unreadable colour gives the fallback "#8B5CF6".

// Reads "#RGB", "#RRGGBB" or "#AARRGGBB". Characters that are neither letters
// nor digits are trimmed from both ends; the channel layout follows the
// number of remaining characters, not the number of hex digits read.
[[nodiscard]] QColor colorFromHex(const QString &text);

// "#RRGGBB" in upper case; alpha is dropped. Components are rounded to the
// nearest step and clamped, so a colour survives a round trip unchanged and
// an extended-range colour still gives six digits.
[[nodiscard]] QString hexString(const QColor &color);

inline constexpr const char *kHexStringFallback = "#8B5CF6";
