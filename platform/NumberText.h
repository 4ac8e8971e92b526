#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Amount text and the few numeric conversions every page shares.
//
// An amount is read exactly as typed, in the C locale: the whole text must
// be one floating-point number: an optional sign, decimal digits with an
// optional '.' and fraction, an optional exponent ('e' or 'E', an optional
// sign, digits), or a hexadecimal float ("0x1p3"). Nothing is trimmed: a
// leading or trailing blank, a group separator ("1,000"), a decimal comma
// ("12,5"), a currency sign or a second point makes the text unreadable, so
// the field shows the user what will be stored. The point is '.' whatever
// the locale. Text that names a non-finite value ("inf", "nan") or
// overflows a double ("1e400") is refused too: such a value would poison
// every sum and balance it reaches. So is any magnitude above kMaxAmount
// ("1e308"): far beyond a personal ledger, it would still overflow a sum,
// a whole-number figure or the width of a row. A value too small to
// represent ("1e-400") reads as zero.
inline constexpr double kMaxAmount = 1e12;
[[nodiscard]] std::optional<double> parseAmount(QStringView text);

// The standard text of a double, as an edited amount is put back into its
// field: the shortest digits that read back as the same value, a whole
// number keeping one fractional zero ("2500.0"), plain decimals from 1e-4 up
// to 2^53 and exponent form outside ("1e-05", "1.5e+20"). parseAmount reads
// every finite result up to kMaxAmount back to the same double.
[[nodiscard]] QString standardDoubleText(double value);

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

// The same reading for any figure that is shown or scored as a whole number:
// a value within a relative 1e-11 of a whole number is that number (20.0 %
// saved never scores as 19), anything further away is truncated towards
// zero. NaN gives 0; infinities and huge values saturate.
[[nodiscard]] std::int64_t wholeNumber(double value);

// wholePercent limited to 0…100, for progress that cannot exceed its goal.
[[nodiscard]] int clampedWholePercent(double fraction);
