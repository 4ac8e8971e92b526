#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The 13 font options, in the order the settings page lists them.
enum class AppFontOption {
    Manrope,
    System,
    Rounded,
    Serif,
    Mono,
    HelveticaNeue,
    Avenir,
    Georgia,
    Palatino,
    Baskerville,
    GillSans,
    Optima,
    Futura,
};

[[nodiscard]] const QList<AppFontOption> &allFontOptions();
// The stored and shown name ("Helvetica" for HelveticaNeue).
[[nodiscard]] QString rawValue(AppFontOption option);
[[nodiscard]] std::optional<AppFontOption> appFontOptionFromRawValue(const QString &raw);

// The face drawn for an option: the shipped Manrope, or the closest open face
// this platform packages for the family the option is named after.
[[nodiscard]] QString fontFamily(AppFontOption option);

// The option's font at a size in device-independent pixels (the points of the
// original design) and a weight. Registers the option's faces on first use.
[[nodiscard]] QFont font(AppFontOption option, qreal size, QFont::Weight weight);

// Registers the shipped faces (Manrope, the icon font) with the application.
// Called once at start, before the first window is built; safe to call again.
void registerApplicationFonts();

// Registers the faces of one option from the system's font folders; the
// shipped faces need no such step. Returns whether the family is available.
bool ensureFontOptionRegistered(AppFontOption option);

// Family names of the icon font, outline and filled.
inline constexpr const char *kIconFontFamily = "Phosphor";
inline constexpr const char *kIconFontFillFamily = "Phosphor-Fill";
