#include "theme/IconCatalog.h"

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(IconCatalog, EveryNameInTheTableHasAGlyph)
{
    ASSERT_FALSE(IconCatalog::table().isEmpty());
    for (const QString &name : IconCatalog::symbolNames()) {
        const IconGlyph g = IconCatalog::resolve(name);
        EXPECT_FALSE(g.glyph.isEmpty()) << qPrintable(name) << " -> "
                                        << qPrintable(IconCatalog::table().value(name));
        EXPECT_EQ(g.filled, name.endsWith(".fill")) << qPrintable(name);
    }
    EXPECT_NE(IconCatalog::codepoint("question"), 0u);
    EXPECT_TRUE(IconCatalog::resolve("no.such.symbol").glyph.isEmpty());
    // An unknown name draws the question mark; no name draws nothing.
    Icons icons;
    EXPECT_EQ(icons.glyph("no.such.symbol"), icons.glyph("no.such.symbol"));
    EXPECT_FALSE(icons.glyph("no.such.symbol").isEmpty());
    EXPECT_TRUE(icons.glyph("").isEmpty());
}

// A weight picks the nearest shipped outline face, and each face is a
// resource of the build under the family name asked for.
TEST(IconCatalog, WeightsTakeTheNearestShippedOutlineFace)
{
    Icons icons;
    EXPECT_EQ(icons.outlineFamilyOfWeight(QFont::Normal), icons.outlineFamily());
    EXPECT_EQ(icons.outlineFamilyOfWeight(QFont::Medium), icons.outlineFamily());
    EXPECT_EQ(icons.outlineFamilyOfWeight(QFont::DemiBold), QStringLiteral("Phosphor-Bold"));
    EXPECT_EQ(icons.outlineFamilyOfWeight(QFont::Black), QStringLiteral("Phosphor-Bold"));
    EXPECT_EQ(icons.outlineFamilyOfWeight(QFont::Light), QStringLiteral("Phosphor-Light"));
    EXPECT_EQ(icons.outlineFamilyOfWeight(QFont::Thin), QStringLiteral("Phosphor-Light"));
    for (const char *file : {"Phosphor-Bold.ttf", "Phosphor-Light.ttf"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/velmora/fonts/") + QLatin1String(file))) << file;
}

// The symbol names written in our QML: Icon { name/symbol: "..." } and the
// icon/symbol fields of components that draw one. Conditional values give
// every quoted name on the line.
QSet<QString> symbolNamesUsedInQml(QStringList *where)
{
    static const QRegularExpression field(
        QStringLiteral(R"(\b(?:symbol|icon|iconName|systemImage)\s*:\s*([^;\n{}]*))"));
    static const QRegularExpression iconBlock(QStringLiteral(R"(\bIcon\s*\{([^{}]*)\})"));
    static const QRegularExpression nameField(QStringLiteral(R"(\bname\s*:\s*([^;\n{}]*))"));
    static const QRegularExpression quoted(QStringLiteral(R"re("([a-z][a-z0-9]*(?:\.[a-z0-9]+)*)")re"));

    QSet<QString> names;
    const QString root = QStringLiteral(VELMORA_SOURCE_DIR);
    QDirIterator it(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        if (rel.startsWith("build") || rel.contains("node_modules") || rel.startsWith('.'))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        auto collect = [&](const QString &value) {
            for (auto q = quoted.globalMatch(value); q.hasNext();) {
                const QString name = q.next().captured(1);
                if (!names.contains(name))
                    where->append(name + "  (" + rel + ")");
                names.insert(name);
            }
        };
        for (auto m = field.globalMatch(text); m.hasNext();)
            collect(m.next().captured(1));
        for (auto b = iconBlock.globalMatch(text); b.hasNext();) {
            const QString block = b.next().captured(1);
            for (auto n = nameField.globalMatch(block); n.hasNext();)
                collect(n.next().captured(1));
        }
    }
    return names;
}

// An icon's face is the family its fill and weight pick at its size rounded
// half up to whole pixels, never under 1; icons of one face and size share
// one font, and another size or face is another font.
TEST(IconCatalog, AnIconFaceIsTheFamilyAtItsRoundedSizeSharedByLikeIcons)
{
    Icons icons;
    struct Case
    {
        bool filled;
        int weight;
        qreal size;
        QString family;
        int pixels;
    };
    const QString outline = icons.outlineFamily(), fill = icons.filledFamily();
    const QList<Case> cases{
        {false, QFont::Normal, 14, outline, 14},
        {true, QFont::Bold, 10.5, fill, 11},
        {false, QFont::Light, 9.49, QStringLiteral("Phosphor-Light"), 9},
        {false, QFont::DemiBold, 24, QStringLiteral("Phosphor-Bold"), 24},
        {false, QFont::Normal, 0.4, outline, 1},
        {true, QFont::Normal, -3, fill, 1},
        {false, QFont::Normal, std::nan(""), outline, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.family.toStdString() << ' ' << c.size);
        // What an icon's own family and pixel size bindings made of a text's font.
        QFont expected;
        expected.setFamily(c.family);
        expected.setPixelSize(c.pixels);
        const QFont face = icons.face(c.filled, c.weight, c.size);
        EXPECT_EQ(face, expected);
        EXPECT_EQ(face.resolveMask(), expected.resolveMask());
        EXPECT_TRUE(icons.face(c.filled, c.weight, c.size).isCopyOf(face));
    }
    EXPECT_FALSE(icons.face(false, QFont::Normal, 14).isCopyOf(icons.face(false, QFont::Normal, 15)));
    EXPECT_FALSE(icons.face(false, QFont::Normal, 14).isCopyOf(icons.face(true, QFont::Normal, 14)));
}

TEST(IconCatalog, EverySymbolOurQmlNamesResolves)
{
    QStringList where;
    const QSet<QString> used = symbolNamesUsedInQml(&where);
    // The scan itself must see our own components' names.
    EXPECT_TRUE(used.contains("flame.fill"));
    for (const QString &entry : where) {
        const QString name = entry.section(' ', 0, 0);
        EXPECT_FALSE(IconCatalog::resolve(name).glyph.isEmpty())
            << "no icon for " << qPrintable(entry) << ": add it to theme/IconCatalog.cpp";
    }
}

} // namespace
