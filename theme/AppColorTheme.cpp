/*
 * Turns a theme into its seven colours and its accent, and theme names into enum values and back.
 * Presets are read from one constant table through presetRow, and a null row is what sends a
 * caller down the Custom path. There the seven colours are computed from a single base colour: its
 * hue and saturation are taken once, then combined with a series of brightnesses and converted
 * back to hex. The overloads without a base hex fetch it from ThemeManager, and only for Custom.
 */
#include "theme/AppColorTheme.h"

#include "theme/ColorConversion.h"
#include "theme/ThemeManager.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// One preset. The colours are handed to AppThemeDefinition by position, so their order here has to
// follow the order of its fields.
struct ThemeRow
{
    AppColorTheme theme;
    const char *raw;
    std::array<const char *, 7> colours;
    const char *accent;
};

// clang-format off
constexpr std::array<ThemeRow, 20> kPresetThemes{{
    {AppColorTheme::Midnight,  "Midnight",  {"#1C1F2E", "#232738", "#2C3147", "#353A54", "#E8EAFF", "#9198C5", "#555E8A"}, "#4F46E5"},
    {AppColorTheme::Obsidian,  "Obsidian",  {"#111115", "#18181F", "#202028", "#282835", "#E8E8F8", "#8888AA", "#444460"}, "#7C3AED"},
    {AppColorTheme::Forest,    "Forest",    {"#141D1A", "#1B2820", "#223228", "#2A3C34", "#E0F0EA", "#7BA890", "#3D6655"}, "#059669"},
    {AppColorTheme::Ocean,     "Ocean",     {"#111C24", "#162432", "#1D3040", "#253D50", "#DCF0F8", "#6EA8BA", "#355568"}, "#0891B2"},
    {AppColorTheme::Dusk,      "Dusk",      {"#1A1526", "#22192F", "#2C2140", "#362850", "#EDE8FF", "#9B8FC2", "#554E7A"}, "#9333EA"},
    {AppColorTheme::Ember,     "Ember",     {"#1E1418", "#271920", "#31202A", "#3C2835", "#FFE8EE", "#C28090", "#7A4555"}, "#F97316"},
    {AppColorTheme::Aurora,    "Aurora",    {"#0D1F1F", "#122828", "#183434", "#1F4040", "#D6FAFA", "#5BBDBD", "#2E6E6E"}, "#06B6D4"},
    {AppColorTheme::Crimson,   "Crimson",   {"#160A0D", "#1F0F14", "#2A151C", "#361B24", "#FFE4EA", "#C47080", "#7A3545"}, "#E11D48"},
    {AppColorTheme::Sandstone, "Sandstone", {"#1E1810", "#272015", "#332A1C", "#3F3322", "#FFF3DC", "#C4A87A", "#7A6440"}, "#D97706"},
    {AppColorTheme::Arctic,    "Arctic",    {"#0E1622", "#131E2E", "#1A283C", "#22344C", "#E8F4FF", "#7AAFD4", "#3A6688"}, "#38BDF8"},
    {AppColorTheme::Jade,      "Jade",      {"#0C1A15", "#12231C", "#182E25", "#1F3A2F", "#D4F5E8", "#5DB891", "#2C6B52"}, "#10B981"},
    {AppColorTheme::Copper,    "Copper",    {"#1A120A", "#221810", "#2E2016", "#3A281C", "#FFEEDD", "#C4855A", "#7A4A2E"}, "#EA580C"},
    {AppColorTheme::Galaxy,    "Galaxy",    {"#0E0A1A", "#140F24", "#1C1530", "#251C3E", "#EEE8FF", "#9B7ED4", "#55407A"}, "#A855F7"},
    {AppColorTheme::Noir,      "Noir",      {"#0A0A0C", "#111114", "#18181C", "#222228", "#F0F0F8", "#8888A0", "#44445A"}, "#94A3B8"},
    {AppColorTheme::Slate,     "Slate",     {"#0F1419", "#161D26", "#1E2733", "#263040", "#E2EAF0", "#7A9BB0", "#3E5A70"}, "#64748B"},
    {AppColorTheme::Rose,      "Rose",      {"#1A0F15", "#22151D", "#2E1C28", "#3A2234", "#FFE8F2", "#C47EA0", "#7A4060"}, "#FB7185"},
    {AppColorTheme::Steel,     "Steel",     {"#101418", "#161C22", "#1E252E", "#262F3A", "#DCE8F4", "#6E8EA8", "#344E62"}, "#60A5FA"},
    {AppColorTheme::Moss,      "Moss",      {"#111510", "#181E16", "#20281E", "#283326", "#E4F0DC", "#7AAA70", "#3E6638"}, "#84CC16"},
    {AppColorTheme::Lavender,  "Lavender",  {"#130E1E", "#1B1428", "#241B34", "#2E2340", "#EEE8FF", "#9A84CC", "#50407A"}, "#C084FC"},
    {AppColorTheme::Volcano,   "Volcano",   {"#1A0E08", "#22130C", "#2E1A10", "#3A2218", "#FFF0E8", "#C47850", "#7A4028"}, "#FF6B35"},
}};
// clang-format on

const ThemeRow *presetRow(AppColorTheme theme)
{
    // The enum value is used as the table index, so the rows must stand in the order of the
    // enumerators and Custom must come after the last preset. A row out of place would give one
    // theme another's name and colours.
    const auto index = static_cast<std::size_t>(theme);
    return index < kPresetThemes.size() ? &kPresetThemes[index] : nullptr;
}

// All three parts are fractions from 0 to 1, the hue being a fraction of a full turn rather than
// degrees.
struct Hsb
{
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
};

// Takes channels in 0...1. For #4F46E5 (79, 70, 229) blue is the largest and the spread is 159, so
// the hue is (4 + 9/159) / 6, about 0.676, the saturation 159/229, about 0.694, and the brightness
// 229/255, about 0.898.
Hsb toHsb(double r, double g, double b)
{
    const double maxC = std::max({r, g, b});
    const double minC = std::min({r, g, b});
    const double delta = maxC - minC;
    Hsb out;
    out.brightness = maxC;
    out.saturation = maxC > 0 ? delta / maxC : 0;
    // A grey has no hue. Leaving here keeps the hue at 0 and avoids dividing by a zero spread.
    if (delta <= 0)
        return out;
    double h;
    if (maxC == r)
        h = (g - b) / delta;
    else if (maxC == g)
        h = 2.0 + (b - r) / delta;
    else
        h = 4.0 + (r - g) / delta;
    h /= 6.0;
    // Reds that lean to blue come out negative: #E11D48 gives (29 - 72) / 196 / 6, about -0.037,
    // which wraps to 0.963.
    if (h < 0)
        h += 1.0;
    out.hue = h;
    return out;
}

// Hexcone model, hue in 0...1 (1 wraps to 0).
void fromHsb(double h, double s, double v, double &r, double &g, double &b)
{
    if (s <= 0) {
        r = g = b = v;
        return;
    }
    double sector = std::fmod(h, 1.0) * 6.0;
    if (sector < 0)
        sector += 6.0;
    // A tiny negative hue can round to exactly 6.0 after the shift above; the remainder brings it
    // back to sector 0.
    const int i = int(std::floor(sector)) % 6;
    const double f = sector - std::floor(sector);
    // Within a sector one channel stays at v and one at p, the lowest level, while the third moves
    // between them: q falls and t rises as f grows.
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
}

} // namespace

const QList<AppColorTheme> &allColorThemes()
{
    // Built once, in table order with Custom last, and the same list is returned by reference on
    // each call.
    static const QList<AppColorTheme> all = [] {
        QList<AppColorTheme> list;
        for (const auto &row : kPresetThemes)
            list.append(row.theme);
        list.append(AppColorTheme::Custom);
        return list;
    }();
    return all;
}

// Any value without a preset row is named "Custom", not just the Custom enumerator.
QString rawValue(AppColorTheme theme)
{
    if (const ThemeRow *row = presetRow(theme))
        return QString::fromLatin1(row->raw);
    return QStringLiteral("Custom");
}

// Compares against rawValue itself, so each listed theme finds its way back from its own name. The
// match is exact, including case, and an unknown name gives nullopt rather than a default.
std::optional<AppColorTheme> appColorThemeFromRawValue(const QString &raw)
{
    for (AppColorTheme theme : allColorThemes()) {
        if (rawValue(theme) == raw)
            return theme;
    }
    return std::nullopt;
}

AppThemeDefinition themeDefinition(AppColorTheme theme, const QString &customBaseHex)
{
    const ThemeRow *row = presetRow(theme);
    if (!row)
        return deriveCustomTheme(customBaseHex);
    const auto &c = row->colours;
    return AppThemeDefinition{QString::fromLatin1(c[0]), QString::fromLatin1(c[1]),
                              QString::fromLatin1(c[2]), QString::fromLatin1(c[3]),
                              QString::fromLatin1(c[4]), QString::fromLatin1(c[5]),
                              QString::fromLatin1(c[6])};
}

AppThemeDefinition themeDefinition(AppColorTheme theme)
{
    // A preset never reads the second argument, so the shared ThemeManager is touched for Custom
    // alone.
    if (theme != AppColorTheme::Custom)
        return themeDefinition(theme, QString());
    return themeDefinition(theme, ThemeManager::shared().customBaseHex());
}

// For Custom the base hex is itself the accent and is returned as given, neither checked nor
// normalised.
QString accentHex(AppColorTheme theme, const QString &customBaseHex)
{
    if (const ThemeRow *row = presetRow(theme))
        return QString::fromLatin1(row->accent);
    return customBaseHex;
}

QColor accentColor(AppColorTheme theme, const QString &customBaseHex)
{
    return colorFromHex(accentHex(theme, customBaseHex));
}

QColor accentColor(AppColorTheme theme)
{
    if (theme != AppColorTheme::Custom)
        return accentColor(theme, QString());
    return accentColor(theme, ThemeManager::shared().customBaseHex());
}

QString hexFromHSB(double hue, double saturation, double brightness, double saturationFactor)
{
    // Only the upper end is capped here; the channel conversion below clamps both ends.
    const double s = std::min(saturation * saturationFactor, 1.0);
    const double v = std::min(brightness, 1.0);
    double r = 0, g = 0, b = 0;
    fromHsb(hue, s, v, r, g, b);
    // Truncates instead of rounding: 0.18 * 255 is 45.9 and becomes 45, written 2D. Rounding would
    // shift the derived colours by one step in places.
    auto channel = [](double c) { return int(std::clamp(std::trunc(c * 255.0), 0.0, 255.0)); };
    return QStringLiteral("#%1%2%3")
        .arg(channel(r), 2, 16, QLatin1Char('0'))
        .arg(channel(g), 2, 16, QLatin1Char('0'))
        .arg(channel(b), 2, 16, QLatin1Char('0'))
        .toUpper();
}

AppThemeDefinition deriveCustomTheme(const QString &baseHex)
{
    // colorFromHex always yields an sRGB colour, so the fallback base of the
    // original conversion step is never needed here.
    const QColor base = colorFromHex(baseHex);
    const Hsb hsb = toHsb(base.red() / 255.0, base.green() / 255.0, base.blue() / 255.0);
    // Scales with the base, so a dark base gives darker tones. For #4F46E5 it is about 0.162, and
    // the four steps built on it have blue channels 29, 33, 40 and 4F in hex. A black base gives 0
    // and, having no saturation, the greys 00, 0A, 16 and 26.
    const double b0 = std::min(hsb.brightness * 0.18, 0.18);
    auto make = [&](double brightness, double factor) {
        return hexFromHSB(hsb.hue, hsb.saturation, brightness, factor);
    };
    // The first four keep the full saturation and rise in brightness from b0. The last three have
    // fixed brightness and a reduced share of the saturation, so they stay equally bright for any
    // base and carry just a tint of it.
    return AppThemeDefinition{
        make(b0, 1.0),        make(b0 + 0.04, 1.0), make(b0 + 0.09, 1.0), make(b0 + 0.15, 1.0),
        make(0.95, 0.08),     make(0.6, 0.35),      make(0.38, 0.3),
    };
}
