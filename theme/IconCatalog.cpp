/*
 * Turns symbol names into icon font characters in two steps: kTable gives the font's own name, and
 * codepoints() gives that name's character as read from a stylesheet in the resources. resolve()
 * joins the steps and adds the filled flag; the Icons methods build on it and choose the font face
 * to go with the character. A failed lookup yields an empty glyph rather than an error, and
 * glyph() alone replaces it with a question mark.
 */
#include "theme/IconCatalog.h"

#include "theme/AppFontOption.h"

#include <QFile>
#include <QFont>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// clang-format off
const QHash<QString, QString> kTable{
    // Arrows and chevrons
    {"arrow.up", "arrow-up"},
    {"arrow.down", "arrow-down"},
    {"arrow.up.arrow.down", "arrows-down-up"},
    {"arrow.up.arrow.down.circle.fill", "arrows-down-up"},
    {"arrow.up.right.square", "arrow-square-up-right"},
    {"arrow.clockwise", "arrow-clockwise"},
    {"arrow.trianglehead.2.clockwise", "arrows-clockwise"},
    {"arrow.turn.down.right", "arrow-bend-down-right"},
    {"arrow.right.to.line", "arrow-line-right"},
    {"arrow.uturn.left", "arrow-u-up-left"},
    {"arrow.uturn.right", "arrow-u-up-right"},
    {"chevron.left", "caret-left"},
    {"chevron.right", "caret-right"},
    {"chevron.up", "caret-up"},
    {"chevron.down", "caret-down"},
    {"repeat", "repeat"},
    {"square.and.arrow.up", "export"},
    // Marks and controls
    {"plus", "plus"},
    {"minus", "minus"},
    {"plus.circle", "plus-circle"},
    {"plus.circle.fill", "plus-circle"},
    {"minus.circle", "minus-circle"},
    {"minus.circle.fill", "minus-circle"},
    {"checkmark", "check"},
    {"checkmark.circle.fill", "check-circle"},
    {"checkmark.seal.fill", "seal-check"},
    {"checkmark.square", "check-square"},
    {"xmark", "x"},
    {"xmark.circle", "x-circle"},
    {"xmark.circle.fill", "x-circle"},
    {"circle", "circle"},
    {"circle.dotted", "circle-dashed"},
    {"ellipsis.circle.fill", "dots-three-circle"},
    {"pause.circle", "pause-circle"},
    {"play.circle", "play-circle"},
    {"exclamationmark.triangle.fill", "warning"},
    {"magnifyingglass", "magnifying-glass"},
    {"eye", "eye"},
    {"eye.slash", "eye-slash"},
    {"trash", "trash"},
    {"pencil", "pencil-simple"},
    {"pencil.line", "pencil-line"},
    {"text.cursor", "cursor-text"},
    {"list.bullet", "list-bullets"},
    {"list.bullet.rectangle.fill", "list-bullets"},
    {"square.grid.2x2", "squares-four"},
    {"square.grid.2x2.fill", "squares-four"},
    {"gearshape", "gear"},
    {"gearshape.fill", "gear"},
    {"link", "link"},
    {"link.badge.plus", "link-simple"},
    {"lock.fill", "lock"},
    {"lock.shield.fill", "shield-check"},
    {"shield.fill", "shield"},
    {"touchid", "fingerprint"},
    {"bell.badge", "bell-ringing"},
    // Goals, progress and records
    {"target", "target"},
    {"trophy", "trophy"},
    {"trophy.fill", "trophy"},
    {"flame.fill", "flame"},
    {"wind", "wind"},
    {"tortoise.fill", "hourglass-medium"},
    {"star.fill", "star"},
    {"7.circle.fill", "number-circle-seven"},
    {"3.circle.fill", "number-circle-three"},
    {"2.circle.fill", "number-circle-two"},
    {"bolt.fill", "lightning"},
    {"tag.fill", "tag"},
    {"sun.max.fill", "sun"},
    {"moon.stars", "moon-stars"},
    {"drop.fill", "drop"},
    {"quote.bubble.fill", "quotes"},
    {"person.fill", "user"},
    {"paintpalette.fill", "palette"},
    {"house.fill", "house"},
    {"book.closed", "book"},
    {"book.closed.fill", "book"},
    {"note.text", "note"},
    {"note.text.badge.plus", "note-pencil"},
    {"doc.text.fill", "file-text"},
    {"calendar", "calendar-blank"},
    {"calendar.badge.clock", "calendar-dots"},
    {"clock.badge.exclamationmark.fill", "clock-countdown"},
    {"chart.bar.fill", "chart-bar"},
    {"chart.pie.fill", "chart-pie"},
    {"chart.line.uptrend.xyaxis", "chart-line-up"},
    // Money
    {"creditcard", "credit-card"},
    {"creditcard.fill", "credit-card"},
    {"dollarsign.circle.fill", "currency-circle-dollar"},
    {"banknote.fill", "money"},
    {"building.columns.fill", "bank"},
    {"bitcoinsign.circle.fill", "currency-btc"},
    // Services
    {"phone.fill", "phone"},
    {"tv.fill", "television"},
    {"wifi", "wifi-high"},
};
// clang-format on

// Drawn for a name the table lacks, so a missing entry shows, not a blank.
const QString kUnknownIcon = QStringLiteral("question");

const QHash<QString, char32_t> &codepoints()
{
    // Parsed on the first call and kept; C++ makes the initialisation of a local static
    // thread-safe. If the file can't be opened, the empty map is kept as well, so every later
    // lookup gives 0.
    static const QHash<QString, char32_t> map = [] {
        QHash<QString, char32_t> result;
        QFile css(QStringLiteral(":/velmora/icons/phosphor.css"));
        if (!css.open(QIODevice::ReadOnly)) {
            qWarning("IconCatalog: the icon font's map is missing from the resources");
            return result;
        }
        const QString text = QString::fromUtf8(css.readAll());
        // A rule like .ph-arrow-up:before { content: "\e001" yields the name arrow-up and the
        // number 0xE001.
        static const QRegularExpression rule(
            QStringLiteral(R"re(\.ph-([a-z0-9-]+):before\s*\{\s*content:\s*"\\([0-9a-fA-F]+)")re"));
        for (auto it = rule.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            result.insert(m.captured(1), char32_t(m.captured(2).toUInt(nullptr, 16)));
        }
        return result;
    }();
    return map;
}

QString glyphOf(char32_t cp)
{
    // 0 stands for no character. fromUcs4 writes a code point above U+FFFF as two UTF-16 units,
    // which a single QChar could not hold.
    return cp ? QString::fromUcs4(&cp, 1) : QString();
}

} // namespace

const QHash<QString, QString> &IconCatalog::table()
{
    return kTable;
}

QStringList IconCatalog::symbolNames()
{
    QStringList names = kTable.keys();
    // QHash promises no order and may vary it between runs.
    names.sort();
    return names;
}

char32_t IconCatalog::codepoint(const QString &fontName)
{
    return codepoints().value(fontName, 0);
}

IconGlyph IconCatalog::resolve(const QString &symbol)
{
    const auto it = kTable.constFind(symbol);
    if (it == kTable.constEnd())
        return {};
    // The flag comes from the symbol, not the font name: trophy and trophy.fill share one
    // character and differ in the face that draws it. A table entry whose font name the stylesheet
    // lacks still gives an empty glyph.
    return {glyphOf(codepoint(*it)), symbol.endsWith(QLatin1String(".fill"))};
}

namespace {
// The weighted outline faces, shipped beside the regular one.
constexpr const char *kIconFontBoldFamily = "Phosphor-Bold";
constexpr const char *kIconFontLightFamily = "Phosphor-Light";
} // namespace

QString Icons::outlineFamily() const
{
    return QString::fromLatin1(kIconFontFamily);
}

QString Icons::filledFamily() const
{
    return QString::fromLatin1(kIconFontFillFamily);
}

QString Icons::outlineFamilyOfWeight(int weight) const
{
    // QFont::DemiBold is 600 and QFont::Light is 300, so weights 400 and 500 get the regular face.
    if (weight >= QFont::DemiBold)
        return QString::fromLatin1(kIconFontBoldFamily);
    if (weight <= QFont::Light)
        return QString::fromLatin1(kIconFontLightFamily);
    return QString::fromLatin1(kIconFontFamily);
}

QFont Icons::face(bool filled, int weight, qreal size) const
{
    // Rounded as the binding it replaces rounded (half up), so a size of
    // 10.5 still draws at 11.
    const int pixelSize = std::isfinite(size) ? int(std::clamp(std::floor(size + 0.5), 1.0, 4096.0)) : 1;
    // Size takes the low 32 bits, weight the next 16, and filled is bit 48. The quint16 cast
    // matters for a negative weight, whose sign would otherwise spread over the filled bit. Size
    // 10.5 and weight 400 put 11 and 400 in their fields.
    const quint64 key = (quint64(filled) << 48) | (quint64(quint16(weight)) << 32) | quint32(pixelSize);
    // One cache per thread, so no lock is needed; the font goes out by value, so a later insert
    // can't disturb a caller.
    thread_local QHash<quint64, QFont> faces;
    auto found = faces.constFind(key);
    if (found == faces.cend()) {
        QFont face;
        // Filled icons ignore the weight, though it is still in the key, so two weights make two
        // equal entries.
        face.setFamily(filled ? filledFamily() : outlineFamilyOfWeight(weight));
        face.setPixelSize(pixelSize);
        found = faces.insert(key, face);
    }
    return *found;
}

QString Icons::glyph(const QString &symbol) const
{
    // No name yet: nothing to draw, and nothing wrong.
    if (symbol.isEmpty())
        return QString();
    // The glyph is empty both for a symbol outside the table and for one whose character the
    // stylesheet lacks.
    const IconGlyph g = IconCatalog::resolve(symbol);
    if (!g.glyph.isEmpty())
        return g.glyph;
    // Bindings can ask for the same symbol many times, so each missing one is reported once.
    static QSet<QString> warned;
    if (!warned.contains(symbol)) {
        warned.insert(symbol);
        qWarning("Icons: no icon for the symbol \"%s\"", qPrintable(symbol));
    }
    // Empty too if the stylesheet failed to load, since this goes through the same map.
    return glyphOf(IconCatalog::codepoint(kUnknownIcon));
}

bool Icons::isFilled(const QString &symbol) const
{
    return IconCatalog::resolve(symbol).filled;
}

bool Icons::contains(const QString &symbol) const
{
    // Tests the real character, so a symbol that glyph() would draw as a question mark gives false
    // here.
    return !IconCatalog::resolve(symbol).glyph.isEmpty();
}
