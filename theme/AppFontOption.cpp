#include "theme/AppFontOption.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>

#include <array>

namespace {

struct FontRow
{
    AppFontOption option;
    const char *raw;
    const char *family;
    // Where the family's files live in the system's font folders, and the
    // file name patterns to register; empty for faces shipped as resources.
    const char *folder;
    const char *pattern;
};

// Closest open faces packaged by Debian for the families the options name.
// clang-format off
constexpr std::array<FontRow, 13> kFonts{{
    {AppFontOption::Manrope,       "Manrope",     "Manrope",            "",                                       ""},
    {AppFontOption::System,        "System",      "Noto Sans",          "/usr/share/fonts/truetype/noto",         "NotoSans-*.ttf"},
    {AppFontOption::Rounded,       "Rounded",     "Comfortaa",          "/usr/share/fonts/truetype/comfortaa",    "Comfortaa-*.ttf"},
    {AppFontOption::Serif,         "Serif",       "Noto Serif",         "/usr/share/fonts/truetype/noto",         "NotoSerif-*.ttf"},
    {AppFontOption::Mono,          "Mono",        "DejaVu Sans Mono",   "/usr/share/fonts/truetype/dejavu",       "DejaVuSansMono*.ttf"},
    {AppFontOption::HelveticaNeue, "Helvetica",   "Nimbus Sans",        "/usr/share/fonts/opentype/urw-base35",   "NimbusSans-*.otf"},
    {AppFontOption::Avenir,        "Avenir",      "Lato",               "/usr/share/fonts/truetype/lato",         "Lato-*.ttf"},
    {AppFontOption::Georgia,       "Georgia",     "C059",               "/usr/share/fonts/opentype/urw-base35",   "C059-*.otf"},
    {AppFontOption::Palatino,      "Palatino",    "P052",               "/usr/share/fonts/opentype/urw-base35",   "P052-*.otf"},
    {AppFontOption::Baskerville,   "Baskerville", "Baskervald ADF Std", "/usr/share/fonts/truetype/adf",          "BaskervaldADFStd*.otf"},
    {AppFontOption::GillSans,      "Gill Sans",   "Gillius ADF",        "/usr/share/fonts/truetype/adf",          "GilliusADF-*.otf"},
    {AppFontOption::Optima,        "Optima",      "Ikarius ADF Std",    "/usr/share/fonts/truetype/adf",          "IkariusADFStd-*.otf"},
    {AppFontOption::Futura,        "Futura",      "URW Gothic",         "/usr/share/fonts/opentype/urw-base35",   "URWGothic-*.otf"},
}};
// clang-format on

const FontRow &row(AppFontOption option)
{
    return kFonts[static_cast<std::size_t>(option)];
}

// Whether each option's family was found once registered. Asking the font
// database is a font-configuration lookup, and every themed text asks for
// its font, so the answer is kept: the families change only here.
QHash<int, bool> &registeredOptions()
{
    static QHash<int, bool> found;
    return found;
}

} // namespace

const QList<AppFontOption> &allFontOptions()
{
    static const QList<AppFontOption> all = [] {
        QList<AppFontOption> list;
        for (const auto &r : kFonts)
            list.append(r.option);
        return list;
    }();
    return all;
}

QString rawValue(AppFontOption option)
{
    return QString::fromLatin1(row(option).raw);
}

std::optional<AppFontOption> appFontOptionFromRawValue(const QString &raw)
{
    for (const auto &r : kFonts) {
        if (raw == QLatin1String(r.raw))
            return r.option;
    }
    return std::nullopt;
}

QString fontFamily(AppFontOption option)
{
    return QString::fromLatin1(row(option).family);
}

void registerApplicationFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QDir shipped(QStringLiteral(":/velmora/fonts"));
    for (const QString &name : shipped.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                                 QDir::Files, QDir::Name)) {
        // The faces are compiled in uncompressed, so FreeType can read them
        // where they lie: the font database would otherwise keep a heap copy
        // of every face for the life of the window, and only the pages of a
        // face that glyphs are drawn from need to be in memory. The bytes
        // are part of the binary, so they outlive the file and the database.
        QFile file(shipped.filePath(name));
        const uchar *bytes = file.open(QIODevice::ReadOnly) ? file.map(0, file.size()) : nullptr;
        const int id = bytes ? QFontDatabase::addApplicationFontFromData(
                                   QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), file.size()))
                             : QFontDatabase::addApplicationFont(file.fileName());
        if (id < 0)
            qWarning("Velmora: could not load the shipped font %s", qPrintable(name));
    }
}

bool ensureFontOptionRegistered(AppFontOption option)
{
    const FontRow &r = row(option);
    if (const auto known = registeredOptions().constFind(int(option)); known != registeredOptions().cend())
        return *known;
    const QString family = QString::fromLatin1(r.family);
    // A family the system already lists is not added twice: a second copy
    // only makes the font database tell the two apart by foundry.
    if (*r.folder && !QFontDatabase::hasFamily(family)) {
        const QDir dir(QString::fromLatin1(r.folder));
        for (const QString &name :
             dir.entryList({QString::fromLatin1(r.pattern)}, QDir::Files, QDir::Name))
            QFontDatabase::addApplicationFont(dir.filePath(name));
    }
    const bool found = QFontDatabase::hasFamily(family);
    registeredOptions().insert(int(option), found);
    return found;
}

QFont font(AppFontOption option, qreal size, QFont::Weight weight)
{
    ensureFontOptionRegistered(option);
    QFont f(fontFamily(option));
    // Faces this platform lacks fall back to the system's sans face.
    f.setFamilies({fontFamily(option), QStringLiteral("Noto Sans"),
                   QStringLiteral("Noto Color Emoji")});
    f.setPixelSize(qMax(1, qRound(size)));
    f.setWeight(weight);
    return f;
}
