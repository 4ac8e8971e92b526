/*
 * Checks how categories are seeded and listed, how wins are ordered and dated, what the form
 * stores, and whether the kept timeline rows follow changes. Each fixture test has its own
 * in-memory store and a clock fixed at kNow, so dates compare exactly and no records carry over.
 * Several view models on one context stand for repeated visits to the page. The trimming test
 * needs neither store nor clock and runs without the fixture.
 */
#include "model/Achievement.h"
#include "model/AchievementCategory.h"
#include "model/StoreModel.h"
#include "platform/Clock.h"
#include "platform/store/ObjectContext.h"
#include "progress/AchievementsViewModel.h"
#include "progress/AddAchievementForm.h"

#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// The time of day is not midnight, so a date cut to the start of its day would fail the
// comparisons with kNow.
const QDateTime kNow(QDate(2026, 3, 10), QTime(18, 45), QTimeZone("Europe/Berlin"));

class AchievementsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SqliteStore::Options options;
        options.inMemory = true;
        OpenedObjectStore opened = openObjectStore(storeModel(), options);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a null
        // context.
        ASSERT_TRUE(opened.context);
        context = std::move(opened.context);
    }

    QStringList categoryNames(const AchievementsViewModel &vm) const
    {
        QStringList names;
        for (const AchievementCategory *c : vm.categories())
            names << c->name().value_or("<none>");
        return names;
    }

    // Sets the title and date but does not save. Passing no date makes an undated win; a test that
    // needs a certain creation time, or none, sets it itself.
    Achievement *win(const QString &title, std::optional<QDateTime> date)
    {
        Achievement *a = Achievement::create(*context);
        a->setTitle(title);
        a->setDate(date);
        return a;
    }

    // Declared before the context, so the fixed clock is in place before the store opens and is
    // destroyed after it.
    ScopedClock clock{kNow};
    std::unique_ptr<ObjectContext> context;
};

const QStringList kSortedDefaults{"Career", "Education", "Finance", "Health", "Other", "Personal", "Relationships"};

} // namespace

TEST_F(AchievementsFixture, SeedsTheDefaultsOnceAndListsThemByName)
{
    AchievementsViewModel first(context.get());
    EXPECT_EQ(categoryNames(first), kSortedDefaults);
    for (const AchievementCategory *c : first.categories())
        EXPECT_FALSE(c->isCustom());
    // Nothing is left pending, which shows that the first view model also saved what it seeded.
    EXPECT_FALSE(context->hasChanges());

    // Later instances on the same context find the defaults, even unsaved.
    context->failNextSaveForTesting();
    AchievementsViewModel second(context.get());
    AchievementsViewModel third(context.get());
    // Seven is the number of names in kSortedDefaults; a second seeding would raise the count.
    EXPECT_EQ(context->count<AchievementCategory>(), 7);

    // Any one default stops the seeding, even with the others gone.
    for (AchievementCategory *c : context->fetch<AchievementCategory>())
        if (c->name() != QStringLiteral("Other"))
            context->deleteObject(c);
    context->save();
    AchievementsViewModel fourth(context.get());
    EXPECT_EQ(categoryNames(fourth), QStringList{"Other"});
}

TEST_F(AchievementsFixture, CustomCategoriesDoNotStopSeeding)
{
    AchievementCategory *custom = AchievementCategory::create(*context);
    custom->setName(QStringLiteral("Art"));
    custom->setIsCustom(true);
    context->save();
    AchievementsViewModel vm(context.get());
    QStringList expected = kSortedDefaults;
    // "Art" sorts ahead of "Career", so putting it first keeps the expected list in name order.
    expected.prepend("Art");
    EXPECT_EQ(categoryNames(vm), expected);
}

TEST_F(AchievementsFixture, AchievementsNewestFirstAndRecentFive)
{
    AchievementsViewModel vm(context.get());
    EXPECT_TRUE(vm.recentAchievements().isEmpty());
    // Win 0 lies ten days back and win 7 three days back. They are created oldest first, so a list
    // in order of creation would fail.
    for (int i = 0; i < 8; ++i)
        win(QString::number(i), kNow.addDays(-10 + i));
    // Created last but expected last in the list as well: a missing date ranks below the dated
    // wins, not as the newest.
    win("undated", std::nullopt);
    vm.fetchAll();
    QStringList titles;
    for (const Achievement *a : vm.recentAchievements())
        titles << *a->title();
    EXPECT_EQ(titles, (QStringList{"7", "6", "5", "4", "3"}));
    EXPECT_EQ(vm.achievements().size(), 9);
    EXPECT_EQ(vm.achievements().last()->title(), QStringLiteral("undated"));
}

TEST_F(AchievementsFixture, AddCategorySavesSelectsAndAllowsDuplicates)
{
    AchievementsViewModel vm(context.get());
    QSignalSpy cats(&vm, &AchievementsViewModel::categoriesChanged);
    AchievementCategory *c = vm.addCategory(QStringLiteral("Finance"));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isCustom());
    EXPECT_TRUE(c->id().has_value());
    EXPECT_FALSE(context->hasChanges());
    // One is the seeded default and the other the new custom one; an equal name does not block the
    // addition.
    EXPECT_EQ(categoryNames(vm).count("Finance"), 2);
    EXPECT_TRUE(vm.categories().contains(c));
    EXPECT_EQ(cats.count(), 1);
    vm.save(); // re-publishes even without changes
    EXPECT_EQ(cats.count(), 2);
}

TEST_F(AchievementsFixture, DisplayDateFallsBackToCreationThenNow)
{
    Achievement *a = win("a", kNow.addDays(-2));
    a->setCreatedAt(kNow.addDays(-5));
    EXPECT_EQ(AchievementsViewModel::displayDate(*a), kNow.addDays(-2));
    // Each step removes the date that answered before, so the next fallback has to show: first the
    // win's date, then the creation time, then the clock.
    a->setDate(std::nullopt);
    EXPECT_EQ(AchievementsViewModel::displayDate(*a), kNow.addDays(-5));
    EXPECT_EQ(AchievementsViewModel::relativeDateText(*a), "5 days ago");
    a->setCreatedAt(std::nullopt);
    EXPECT_EQ(AchievementsViewModel::displayDate(*a), kNow);
}

// Blanks go from the two ends alone: the space inside "Ran 10k" stays. In the third case the line
// breaks are the outermost characters, and nothing is removed.
TEST(AddAchievementForm, TrimsHorizontalBlanksOnly)
{
    struct Case { QString in; QString out; };
    const Case cases[] = {
        {"  Ran 10k\t", "Ran 10k"},
        {"\u00A0\u2003Ran\u3000", "Ran"}, // no-break, em and ideographic spaces are blanks too
        {"\nRan\n", "\nRan\n"},           // line breaks stay
        {" \t ", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AddAchievementForm::trimmedHorizontal(c.in), c.out) << c.in.toStdString();
}

TEST_F(AchievementsFixture, SavingAWinStoresTrimmedTitleAndExactNotes)
{
    AchievementsViewModel vm(context.get());
    AddAchievementForm form;
    form.setViewModel(&vm);
    EXPECT_EQ(form.emoji(), QStringLiteral("🏆"));
    EXPECT_EQ(form.date(), kNow);
    EXPECT_EQ(form.emojiOptions().size(), 20);
    // This heart is two code points: U+2764 and the selector U+FE0F, which asks for the emoji
    // form. Comparing both catches an option that lost the selector.
    EXPECT_EQ(form.emojiOptions().at(12), QString::fromUtf16(u"\u2764\uFE0F"));

    form.setTitle(" \t ");
    EXPECT_FALSE(form.canSave());
    // A title of blanks is empty once trimmed, so the form refuses it and returns null instead of
    // a win.
    EXPECT_EQ(form.saveAchievement(), nullptr);
    form.setTitle(" \t Finished the course  ");
    EXPECT_TRUE(form.canSave());

    struct Case { QString desc; std::optional<QString> stored; };
    // Unlike the title, notes are not trimmed: blanks and line breaks are stored as typed, and
    // just the empty text becomes no value.
    for (const Case &c : {Case{"", std::nullopt}, Case{"  ", QString("  ")}, Case{" why \n", QString(" why \n")}}) {
        form.setDesc(c.desc);
        // One second passes before each save, so the creation times are kNow plus 1, 2 and 3
        // seconds while the date stays at kNow. A form that took the date at saving would fail.
        clock.advance(1000);
        Achievement *a = form.saveAchievement();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->title(), QStringLiteral("Finished the course"));
        EXPECT_EQ(a->desc(), c.stored);
        EXPECT_EQ(a->date(), kNow); // the moment the sheet opened, time of day kept
        EXPECT_EQ(a->createdAt(), Clock::now());
        EXPECT_EQ(a->emoji(), QStringLiteral("🏆"));
        EXPECT_EQ(a->category(), nullptr);
        EXPECT_TRUE(a->id().has_value());
    }
    EXPECT_FALSE(context->hasChanges());
    // The title was set once before the loop, so three wins also show that saving leaves it in the
    // form.
    EXPECT_EQ(vm.achievements().size(), 3);
}

TEST_F(AchievementsFixture, NewCategoryIsAddedSelectedAndBlankNamesIgnored)
{
    AchievementsViewModel vm(context.get());
    AddAchievementForm form;
    form.setViewModel(&vm);
    form.setShowNewCategoryField(true);
    form.setNewCategoryName(" \t");
    form.addNewCategory();
    // After a blank name the field stays open with its text, and the count is still the seven
    // defaults.
    EXPECT_TRUE(form.showNewCategoryField());
    EXPECT_EQ(form.newCategoryName(), " \t");
    EXPECT_EQ(context->count<AchievementCategory>(), 7);

    form.setNewCategoryName("  Music ");
    form.addNewCategory();
    EXPECT_FALSE(form.showNewCategoryField());
    EXPECT_TRUE(form.newCategoryName().isEmpty());
    // Looked up through the form's selection, so this checks that the new category was selected as
    // well as stored.
    AchievementCategory *music = vm.categoryById(form.selectedCategoryId());
    ASSERT_TRUE(music);
    EXPECT_EQ(music->name(), QStringLiteral("Music"));

    form.setTitle("Played a gig");
    Achievement *a = form.saveAchievement();
    EXPECT_EQ(a->category(), music);
    form.setSelectedCategoryId(QString()); // "None" again
    EXPECT_EQ(form.saveAchievement()->category(), nullptr);
}

// The timeline's rows are kept with the store between visits to the page, so
// each change that shows on a row must reach the next visit's rows, and an
// unchanged store must not build them again.
TEST_F(AchievementsFixture, TheKeptTimelineFollowsEveryChangeToItsWins)
{
    auto *health = AchievementCategory::create(*context);
    health->setName(QStringLiteral("Health"));
    health->setIsCustom(false);
    Achievement *run = win("Ran 10 km", kNow.addDays(-2));
    run->setCategory(health);
    Achievement *old = win("Old win", kNow.addDays(-400));
    Achievement *undated = win("Undated", std::nullopt);
    // With both dates gone the win is shown under the current moment, so its row depends on the
    // clock as well as the store. The last case needs this.
    undated->setCreatedAt(std::nullopt);
    ASSERT_TRUE(context->save());

    // Each call builds a new view model, as a visit to the page does. The rows are returned by
    // value, since the view model ends with the call.
    auto rowsOfAVisit = [&] {
        AchievementsViewModel vm(context.get());
        return vm.timeline()->rows();
    };
    // Finds a win's row by its key, wherever it stands in the list. A win without a row gives an
    // invalid QVariant.
    auto field = [](const QList<QVariantMap> &rows, const Achievement *a, const char *name) {
        for (const QVariantMap &row : rows) {
            if (row.value("key").toString() == QString::number(a->objectId()))
                return row.value(QString::fromLatin1(name));
        }
        return QVariant();
    };

    {
        AchievementsViewModel first(context.get());
        const auto kept = AchievementsViewModel::keptTimelineRows(*context, first.achievements());
        // Asked twice with no change between, the kept rows must compare equal, and the page's
        // model must hold those same rows.
        EXPECT_EQ(kept, AchievementsViewModel::keptTimelineRows(*context, first.achievements()));
        EXPECT_EQ(first.timeline()->rows(), *kept);
    }

    Achievement *added = nullptr;
    struct Case
    {
        const char *change;
        std::function<void()> make;
        std::function<void(const QList<QVariantMap> &)> check;
    };
    // The cases share one store and run in order, each building on those before: three wins become
    // four with the first case and three again after the deletion. Moving a case can break the
    // counts of others.
    const QList<Case> cases{
        {"a win added", [&] { added = win("New", kNow.addDays(-1)); },
         [&](const QList<QVariantMap> &rows) {
             ASSERT_EQ(rows.size(), 4);
             // The new win is a day old and the run two, both in 2026, so the new one takes over
             // as first of its year. The undated win shows a later moment but is not expected
             // first.
             EXPECT_EQ(rows.first().value("title"), "New");
             EXPECT_EQ(rows.first().value("firstOfYear"), true);
             EXPECT_EQ(field(rows, run, "firstOfYear"), false);
         }},
        {"a win renamed", [&] { run->setTitle(QStringLiteral("Ran 12 km")); },
         [&](const QList<QVariantMap> &rows) { EXPECT_EQ(field(rows, run, "title"), "Ran 12 km"); }},
        {"a win's category renamed", [&] { health->setName(QStringLiteral("Fitness")); },
         [&](const QList<QVariantMap> &rows) { EXPECT_EQ(field(rows, run, "categoryText"), "Fitness"); }},
        {"a win's category taken away", [&] { run->setCategory(nullptr); },
         [&](const QList<QVariantMap> &rows) { EXPECT_EQ(field(rows, run, "hasCategory"), false); }},
        {"a win deleted", [&] { context->deleteObject(old); },
         [&](const QList<QVariantMap> &rows) {
             ASSERT_EQ(rows.size(), 3);
             EXPECT_FALSE(field(rows, old, "title").isValid());
         }},
        {"the day turned", [&] { clock.advance(24 * 3600 * 1000); },
         [&](const QList<QVariantMap> &rows) {
             // The clock moves on by 24 hours and no record changes, so rows kept on store changes
             // alone would still show the old moment.
             EXPECT_EQ(field(rows, undated, "dateMsecs").toDouble(), double(Clock::now().toMSecsSinceEpoch()));
         }},
    };
    for (const Case &c : cases) {
        // Names the running case in a failure message, as the checks share this one loop.
        SCOPED_TRACE(c.change);
        c.make();
        ASSERT_TRUE(context->save());
        // A failed ASSERT inside a check leaves that lambda and not the test, so the cases after
        // it still run.
        c.check(rowsOfAVisit());
    }
}
