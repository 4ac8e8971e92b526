#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Every colour of the program is kept as text ("#4F46E5"); these turn such
// text into a colour and back. Both are total: unreadable text gives opaque
// black, an unreadable colour gives the fallback "#8B5CF6".

// Reads "#RGB", "#RRGGBB" or "#AARRGGBB". Characters that are neither letters
// nor digits are trimmed from both ends; the channel layout follows the
// number of remaining characters, not the number of hex digits read.
[[nodiscard]] QColor colorFromHex(const QString &text);

// "#RRGGBB" in upper case; alpha is dropped. Each component times 255 is
// truncated toward zero (0.999 gives "FE", 0.5 gives "7F") and clamped to
// 0...255, so an extended-range colour still gives six digits; a colour read
// from hex text survives a round trip unchanged.
[[nodiscard]] QString hexString(const QColor &color);

inline constexpr const char *kHexStringFallback = "#8B5CF6";

// A goal's colour: its stored text through colorFromHex, or the fallback
// "#8B5CF6" when it has none. Every view that draws a goal takes its colour
// from here, so one stored text looks the same on every page.
[[nodiscard]] QColor goalColorFromHex(const std::optional<QString> &colorHex);
