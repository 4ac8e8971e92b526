/*
 * Checks the category rules on links made in a test store, and the text and save rules on plain
 * values. The fixture's addLink() sets each link's age in minutes, fetchLinks() puts the links in
 * page order, and LinkCategories is built from that list. Groups hold positions, so groupsOf()
 * must be given the very list the categories were made from. No test calls save, so links just
 * created must already be fetched.
 */
#include "links/LinkRules.h"
#include "links/tests/LinksFixture.h"

using namespace LinkRules;

namespace {

using LinkRulesTest = LinksFixture;

// Keeps the order of the links, so comparing the result also checks the sorting.
QStringList titlesOf(const QList<LinkItem *> &links)
{
    QStringList out;
    for (const LinkItem *l : links)
        out.append(l->title().value_or(QString()));
    return out;
}

// Each group as "category:title,title", its positions read in `links`.
QStringList groupsOf(const QList<LinkGroup> &groups, const QList<LinkItem *> &links)
{
    QStringList out;
    for (const LinkGroup &g : groups) {
        QList<LinkItem *> members;
        for (qsizetype i : g.indexes)
            members.append(links.at(i));
        // Two links in one group read as "Home:new home,old home", which shows group order and
        // link order in one text.
        out.append(g.category + ":" + titlesOf(members).join(','));
    }
    return out;
}

TEST_F(LinkRulesTest, CategoriesMergeCanonicalTwinsKeepCaseAndSortByCodePoint)
{
    // One é as a single code point, and below as an e followed by a combining accent: different
    // strings that are canonically equivalent.
    const QString composed = QString::fromUtf8("Caf\u00E9");
    const QString decomposed = QString::fromUtf8("Cafe\u0301");
    addLink("a", "apple");
    addLink("z", "Zebra");
    addLink("w1", "work");
    addLink("w2", "Work");
    addLink("c1", composed);
    addLink("c2", decomposed);
    // In UTF-16 this character starts with the surrogate D83C, which is below FF21, so sorting by
    // code units would put it before the wide A. By code point, 1F3C3 comes after FF21.
    addLink("e", QString::fromUtf8("\U0001F3C3 Run"));
    addLink("f", QString::fromUtf8("\uFF21 wide"));
    const QList<LinkItem *> links = fetchLinks(context());
    const LinkCategories c(links);
    // Eight links give seven names: the two spellings of Café merge under the composed one, while
    // "Work" and "work" stay apart. Capitals come before small letters, as W is 57 and a is 61 in
    // hexadecimal.
    EXPECT_EQ(c.sortedCategories(),
              (QStringList{composed, "Work", "Zebra", "apple", "work", QString::fromUtf8("\uFF21 wide"),
                           QString::fromUtf8("\U0001F3C3 Run")}));
    EXPECT_EQ(c.count(decomposed), 2);
    EXPECT_EQ(c.count(composed), 2);
    EXPECT_EQ(c.count("Work"), 1);
    // An unknown name counts as 0 rather than failing.
    EXPECT_EQ(c.count("Nothing"), 0);
    // Selecting either spelling selects the one category.
    EXPECT_EQ(titlesOf(c.filtered(decomposed)).size(), 2);
    EXPECT_EQ(groupsOf(c.grouped(decomposed), links).size(), 1);
}

// Missing, empty and "General" are one category named "General"; text with
// blanks inside or around is its own name, as stored.
TEST_F(LinkRulesTest, LinksWithoutACategoryListUnderGeneral)
{
    // The ages run against the expected order: the oldest link is listed first because a missing
    // category sorts before an empty one, and that before "General". Time would decide only
    // between equal stored texts.
    addLink("missing", std::nullopt, 3);
    addLink("empty", QString(""), 2);
    addLink("named", "General", 1);
    addLink("spaced", " General");
    const QList<LinkItem *> links = fetchLinks(context());
    const LinkCategories c(links);
    // The leading blank, 20 in hexadecimal, sorts before G, 47.
    EXPECT_EQ(c.sortedCategories(), (QStringList{" General", "General"}));
    EXPECT_EQ(c.count("General"), 3);
    EXPECT_EQ(groupsOf(c.grouped(std::nullopt), links),
              (QStringList{" General:spaced", "General:missing,empty,named"}));
    EXPECT_EQ(effectiveCategory(std::nullopt), "General");
    // The optional holds a value here, but an empty one, so this takes the other branch of the
    // check than std::nullopt does.
    EXPECT_EQ(effectiveCategory(QString()), "General");
    EXPECT_EQ(effectiveCategory(QStringLiteral("home")), "home");
}

TEST_F(LinkRulesTest, GroupsFollowTheSelectionAndKeepNewestFirst)
{
    // Added oldest first, so the expected order can't come from the order of creation.
    addLink("old home", "Home", 30);
    addLink("new home", "Home", 5);
    addLink("work", "Work", 10);
    const QList<LinkItem *> links = fetchLinks(context());
    EXPECT_EQ(titlesOf(links), (QStringList{"new home", "old home", "work"}));
    const LinkCategories c(links);
    EXPECT_EQ(groupsOf(c.grouped(std::nullopt), links), (QStringList{"Home:new home,old home", "Work:work"}));
    EXPECT_EQ(groupsOf(c.grouped(QStringLiteral("Work")), links), (QStringList{"Work:work"}));
    EXPECT_EQ(titlesOf(c.filtered(std::nullopt)).size(), 3);
    // A selected category with no links left gives no group, not an empty one.
    EXPECT_TRUE(c.grouped(QStringLiteral("Gone")).isEmpty());
    EXPECT_TRUE(c.filtered(QStringLiteral("Gone")).isEmpty());
    // Counts never follow the selection.
    EXPECT_EQ(c.count("Home"), 2);
    EXPECT_EQ(c.totalCount(), 3);

    // An empty list must give empty results, not a "General" category with a count of 0.
    const LinkCategories none({});
    EXPECT_TRUE(none.sortedCategories().isEmpty());
    EXPECT_TRUE(none.grouped(std::nullopt).isEmpty());
    EXPECT_EQ(none.totalCount(), 0);
}

TEST(LinkTexts, CountLineAndSaveCheck)
{
    EXPECT_EQ(savedLinksText(0), "0 saved links");
    EXPECT_EQ(savedLinksText(1), "1 saved link");
    EXPECT_EQ(savedLinksText(2), "2 saved links");
    // The number is written without a thousands separator.
    EXPECT_EQ(savedLinksText(1000), "1000 saved links");

    // Each failing row has one field at fault, so a check that skipped that field would show up
    // here.
    const struct { const char *title; const char *url; const char *category; bool ok; } cases[] = {
        {"GitHub", "https://github.example", "Dev", true},
        {"GitHub", "not a url at all", "Dev", true},   // the address is never checked
        {"", "https://x", "Dev", false},
        {"  \t", "https://x", "Dev", false},
        {"GitHub", " \n ", "Dev", false},
        {"GitHub", "https://x", "\u3000\u00A0", false}, // ideographic and no-break spaces
        {"GitHub", "https://x", "", false},
        {"\u200B", "https://x", "Dev", true},          // a zero-width space is a character
    };
    // The texts are printed on a mismatch because every row shares this one check; the loop goes
    // on to the remaining rows.
    for (const auto &c : cases)
        EXPECT_EQ(canSave(QString::fromUtf8(c.title), QString::fromUtf8(c.url), QString::fromUtf8(c.category)), c.ok)
            << c.title << " | " << c.url << " | " << c.category;
}

} // namespace
