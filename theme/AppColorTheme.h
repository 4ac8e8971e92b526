#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// The seven colour texts of a theme, each "#RRGGBB"; views turn them into
// colours with colorFromHex when they draw.
struct AppThemeDefinition
{
    QString backgroundPrimary;
    QString backgroundSecondary;
    QString backgroundTertiary;
    QString backgroundElevated;
    QString textPrimary;
    QString textSecondary;
    QString textMuted;

    friend bool operator==(const AppThemeDefinition &, const AppThemeDefinition &) = default;
};

// The 21 colour themes, in the order the settings page lists them.
enum class AppColorTheme {
    Midnight,
    Obsidian,
    Forest,
    Ocean,
    Dusk,
    Ember,
    Aurora,
    Crimson,
    Sandstone,
    Arctic,
    Jade,
    Copper,
    Galaxy,
    Noir,
    Slate,
    Rose,
    Steel,
    Moss,
    Lavender,
    Volcano,
    Custom,
};

[[nodiscard]] const QList<AppColorTheme> &allColorThemes();
[[nodiscard]] QString rawValue(AppColorTheme theme);
// Exact, case-sensitive match against the raw values.
[[nodiscard]] std::optional<AppColorTheme> appColorThemeFromRawValue(const QString &raw);

// The table row; for Custom, derived anew from the given base colour text.
[[nodiscard]] AppThemeDefinition themeDefinition(AppColorTheme theme, const QString &customBaseHex);
// The same, with the custom base colour of ThemeManager::shared().
[[nodiscard]] AppThemeDefinition themeDefinition(AppColorTheme theme);
// The accent as colour text ("#4F46E5"); for Custom the base text as it is.
[[nodiscard]] QString accentHex(AppColorTheme theme, const QString &customBaseHex);
[[nodiscard]] QColor accentColor(AppColorTheme theme, const QString &customBaseHex);
[[nodiscard]] QColor accentColor(AppColorTheme theme);

// Backgrounds and texts of the custom theme, from the hue, saturation and
// brightness of a base colour text.
[[nodiscard]] AppThemeDefinition deriveCustomTheme(const QString &baseHex);
// Colour text of hue, saturation × factor (capped at 1) and brightness (capped
// at 1); channels truncated toward zero.
[[nodiscard]] QString hexFromHSB(double hue, double saturation, double brightness,
                                 double saturationFactor);
