#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

// Amount text and the few numeric conversions every page shares.
//
// An amount is what a person types into an amount field: optional blanks,
// an optional sign ('+' or '-'), decimal digits with at most one '.', where
// at least one digit is needed on one side of the point, and an optional
// exponent ('e' or 'E', an optional sign, one or more digits), then optional
// blanks. There are no group separators and no decimal comma: "12,5" is not
// an amount (it is ambiguous between 12.5 and 125). Blanks around the number
// are ignored because a pasted amount often carries them and no user would
// read " 12 " as anything but 12. Text that names a non-finite value
// ("inf", "nan") or overflows a double ("1e400") is refused: such a value
// would poison every sum and balance it reaches. A value too small to
// represent ("1e-400") reads as zero.
[[nodiscard]] std::optional<double> parseAmount(QStringView text);

// Double to integer conversions defined for every input: NaN gives 0,
// values beyond the target's range give its minimum or maximum.
[[nodiscard]] std::int64_t truncateToInt64(double value);
[[nodiscard]] int truncateToInt(double value);
[[nodiscard]] std::int64_t roundToInt64(double value); // half away from zero
[[nodiscard]] int roundToInt(double value);

// The whole part of fraction × 100, as every page and the export show a
// percentage. Plain truncation loses one to binary floating point
// (0.29 × 100 is 28.999…96, 0.57 × 100 is 56.999…99), so a product that lies
// within a relative 1e-11 of a whole number (far above rounding noise, far
// below any real difference) counts as that number; anything further away
// is truncated towards zero (0.999999999 stays 99). NaN gives 0;
// infinities and huge values saturate.
[[nodiscard]] int wholePercent(double fraction);

// wholePercent limited to 0…100, for progress that cannot exceed its goal.
[[nodiscard]] int clampedWholePercent(double fraction);
