/*
 * Checks the list of expense categories kept under one settings key: what is shown when nothing or
 * something unusable is stored, how a new name is trimmed and compared, and when the list is
 * written. Each test builds its store on a fresh in-memory settings object, so none touches real
 * settings. A second store built on the same object stands for the next launch. The last test
 * swaps the process-wide settings and the shared instance, and so has to put them back to a fresh
 * state.
 */
#include "model/CategoryStore.h"

#include "model/Settings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(CategoryStore, FirstLaunchShowsTheDefaultsAndWritesNothing)
{
    MemoryUserDefaults d;
    CategoryStore store(d);
    EXPECT_EQ(store.categories(),
              (QStringList{"Food", "Transport", "Entertainment", "Health", "Shopping", "Subscription"}));
    EXPECT_FALSE(d.contains(SettingsKeys::expenseCategories));
}

TEST(CategoryStore, LoadsOnlyAListOfTexts)
{
    struct Case {
        const char *what;
        QVariant stored;
        QStringList expected;
    };
    const QStringList defaults = CategoryStore::defaultCategories;
    // One element of the wrong type rejects the whole list: Rent, 3, Food gives the six defaults,
    // not the two texts. An empty list is a valid choice and differs from a missing key.
    const Case cases[] = {
        {"empty list stays empty", QVariantList{}, {}},
        {"texts in stored order", QVariantList{"Rent", "Food"}, {"Rent", "Food"}},
        {"one number among texts", QVariantList{"Rent", qint64(3), "Food"}, defaults},
        {"a nested list", QVariantList{QVariantList{"Rent"}}, defaults},
        {"a text, not a list", QStringLiteral("Food"), defaults},
        {"a number", qint64(1), defaults},
        {"data", QByteArray("[\"Food\"]"), defaults},
    };
    for (const Case &c : cases) {
        MemoryUserDefaults d;
        d.setValue(SettingsKeys::expenseCategories, c.stored);
        CategoryStore store(d);
        EXPECT_EQ(store.categories(), c.expected) << c.what;
        // A value that cannot be used is left as it was found, not replaced by the defaults.
        EXPECT_EQ(d.value(SettingsKeys::expenseCategories), c.stored) << c.what << ": load wrote";
    }
}

TEST(CategoryStore, AddTrimsHorizontalBlanksAndSkipsDuplicates)
{
    MemoryUserDefaults d;
    CategoryStore store(d);
    QSignalSpy changed(&store, &CategoryStore::categoriesChanged);

    store.addCategory(QStringLiteral("  Travel  "));
    store.addCategory(QStringLiteral("Travel"));
    // Tab, no-break space and em space are trimmed like plain spaces, so this is Travel again.
    store.addCategory(QStringLiteral("\t\u00A0Travel\u2003"));
    store.addCategory(QStringLiteral("   "));
    store.addCategory(QString());
    store.addCategory(QStringLiteral("Food"));
    // Of the six calls only the first adds a name; the rest are duplicates, blank or null, and
    // must not signal.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(store.categories().last(), QStringLiteral("Travel"));

    // Duplicates are compared with case, so this is a second entry.
    store.addCategory(QStringLiteral("travel"));
    EXPECT_EQ(store.categories().last(), QStringLiteral("travel"));

    // A pasted line break is a blank like any other: a category is one line.
    store.addCategory(QStringLiteral(" Gifts\n"));
    EXPECT_EQ(store.categories().last(), QStringLiteral("Gifts"));
    // Six defaults plus Travel, travel and Gifts.
    EXPECT_EQ(store.categories().size(), 9);
    EXPECT_EQ(changed.count(), 3);
}

TEST(CategoryStore, CanonicallyEquivalentNamesAreTheSame)
{
    MemoryUserDefaults d;
    CategoryStore store(d);
    store.addCategory(QStringLiteral("Caf\u00E9"));   // precomposed é
    store.addCategory(QStringLiteral("Cafe\u0301"));  // e + combining acute
    store.addCategory(QStringLiteral("\uFB01tness")); // ligature fi: only compatibly equal
    // Skips the six defaults. The second spelling of the accented name was dropped and the first
    // one kept as typed.
    EXPECT_EQ(store.categories().mid(6), (QStringList{QStringLiteral("Caf\u00E9"), QStringLiteral("\uFB01tness")}));
    store.addCategory(QStringLiteral("fitness"));
    EXPECT_EQ(store.categories().size(), 9);
}

TEST(CategoryStore, EveryChangeIsWrittenAndANewInstanceLoadsIt)
{
    MemoryUserDefaults d;
    {
        CategoryStore store(d);
        store.addCategory(QStringLiteral("Travel"));
        // The whole list is written, the six defaults included, not just the added name.
        EXPECT_EQ(d.listValue(SettingsKeys::expenseCategories)->size(), 7);
    }
    CategoryStore reloaded(d);
    EXPECT_EQ(reloaded.categories().last(), QStringLiteral("Travel"));
    EXPECT_EQ(reloaded.categories().size(), 7);

    reloaded.setCategories({QStringLiteral("Only")});
    EXPECT_EQ(d.value(SettingsKeys::expenseCategories), QVariant(QVariantList{"Only"}));
}

TEST(CategoryStore, SharedInstanceUsesTheStandardStoreUntilReset)
{
    UserDefaults::setStandard(std::make_unique<MemoryUserDefaults>());
    CategoryStore::resetShared();
    CategoryStore::shared().addCategory(QStringLiteral("Pets"));
    EXPECT_EQ(&CategoryStore::shared(), &CategoryStore::shared());
    EXPECT_EQ(UserDefaults::standard().listValue(SettingsKeys::expenseCategories)->last(), QVariant("Pets"));
    CategoryStore::resetShared();
    // With both the instance and its settings replaced, Pets is gone and the defaults show again.
    UserDefaults::setStandard(std::make_unique<MemoryUserDefaults>());
    EXPECT_EQ(CategoryStore::shared().categories(), CategoryStore::defaultCategories);
    CategoryStore::resetShared();
}
