#include "links/LinkFormModel.h"
#include "links/LinksViewModel.h"
#include "links/tests/LinksFixture.h"
#include "platform/UrlOpener.h"
#include "tests/Patience.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

class LinksViewModelTest : public LinksFixture
{
protected:
    // Lets the context announce its changes, as the event loop does.
    static void settle() { QCoreApplication::processEvents(); }

    static QStringList keysOf(const KeyedRowsModel &model)
    {
        QStringList out;
        for (const QVariantMap &row : model.rows())
            out.append(row.value("kind").toString() == "header" ? "#" + row.value("text").toString()
                                                                : row.value("text").toString());
        return out;
    }
    static QStringList sidebarOf(const KeyedRowsModel &model)
    {
        QStringList out;
        for (const QVariantMap &row : model.rows())
            out.append(QStringLiteral("%1=%2%3")
                           .arg(row.value("name").toString())
                           .arg(row.value("count").toInt())
                           .arg(row.value("isSelected").toBool() ? "*" : ""));
        return out;
    }
    LinkItem *stored(const QString &title)
    {
        const auto found = context().fetch<LinkItem>([&](const LinkItem *l) { return l->title() == title; });
        return found.isEmpty() ? nullptr : found.first();
    }
};

TEST_F(LinksViewModelTest, AddLinkTrimsEveryFieldStampsTheTimeAndSaves)
{
    LinksViewModel vm(&context());
    vm.addLink(" \tGitHub\n", "  https://github.example \n", "\u00A0Dev ");
    LinkItem *l = stored("GitHub");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->url(), std::optional<QString>("https://github.example"));
    EXPECT_EQ(l->category(), std::optional<QString>("Dev"));
    EXPECT_EQ(l->createdAt(), Clock::now());
    EXPECT_TRUE(l->id().has_value());
    EXPECT_FALSE(context().hasChanges());

    // A blank category is stored empty and listed under "General".
    vm.addLink("Blank", "https://x", "   ");
    EXPECT_EQ(stored("Blank")->category(), std::optional<QString>(""));
    settle();
    EXPECT_EQ(sidebarOf(*vm.sidebar()), (QStringList{"Dev=1", "General=1"}));
    EXPECT_EQ(vm.countText(), "2 saved links");
}

TEST_F(LinksViewModelTest, AFailedSaveIsSilentAndTheLinkStillShows)
{
    LinksViewModel vm(&context());
    QSignalSpy failed(&context(), &ObjectContext::saveFailed);
    context().failNextSaveForTesting();
    vm.addLink("Kept", "https://kept.example", "Home");
    EXPECT_EQ(failed.size(), 1);
    EXPECT_TRUE(context().hasChanges());
    settle();
    EXPECT_EQ(keysOf(*vm.rows()), (QStringList{"#Home", "Kept"}));
    // The next save carries it; with nothing pending nothing is written.
    vm.saveIfChanged();
    EXPECT_FALSE(context().hasChanges());
    QSignalSpy saved(&context(), &ObjectContext::saveSucceeded);
    vm.saveIfChanged();
    EXPECT_EQ(saved.size(), 0);
}

// The sidebar and the list follow the store and the selection; a store
// change touches only the rows it concerns, so the other rows keep their
// delegates (hover, focus).
TEST_F(LinksViewModelTest, ListsFollowTheStoreAndTheSelectionRowByRow)
{
    addLink("Gym", "Health", 20);
    addLink("Bank", "Finance", 10);
    addLink("Doctor", "Health", 5);
    context().save();
    LinksViewModel vm(&context());
    EXPECT_EQ(keysOf(*vm.rows()), (QStringList{"#Finance", "Bank", "#Health", "Doctor", "Gym"}));
    EXPECT_EQ(sidebarOf(*vm.sidebar()), (QStringList{"Finance=1", "Health=2"}));
    EXPECT_EQ(vm.totalCount(), 3);

    QSignalSpy resets(vm.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(vm.rows(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(vm.rows(), &QAbstractItemModel::rowsInserted);

    vm.selectCategory("Health");
    EXPECT_EQ(keysOf(*vm.rows()), (QStringList{"#Health", "Doctor", "Gym"}));
    EXPECT_EQ(sidebarOf(*vm.sidebar()), (QStringList{"Finance=1", "Health=2*"}));
    EXPECT_EQ(vm.totalCount(), 3); // the header still counts every link
    EXPECT_EQ(removed.size(), 1);  // Finance's header and row, in one range

    // Renaming one link updates its row in place.
    removed.clear();
    stored("Gym")->setTitle(QStringLiteral("Gym pass"));
    settle();
    EXPECT_EQ(keysOf(*vm.rows()), (QStringList{"#Health", "Doctor", "Gym pass"}));
    EXPECT_EQ(removed.size(), 0);
    EXPECT_EQ(inserted.size(), 0);

    // The last links of the selected category go: the selection stays, the
    // category leaves the sidebar and the list is empty.
    vm.deleteLink(QString::number(stored("Doctor")->objectId()));
    vm.deleteLink(QString::number(stored("Gym pass")->objectId()));
    settle();
    EXPECT_TRUE(vm.hasSelection());
    EXPECT_EQ(vm.selectedCategory(), "Health");
    EXPECT_EQ(vm.rows()->count(), 0);
    EXPECT_EQ(sidebarOf(*vm.sidebar()), (QStringList{"Finance=1"}));
    EXPECT_FALSE(context().hasChanges());

    // A new Health link shows again under the kept selection.
    vm.addLink("Dentist", "https://dentist.example", "Health");
    settle();
    EXPECT_EQ(keysOf(*vm.rows()), (QStringList{"#Health", "Dentist"}));
    vm.selectAll();
    EXPECT_EQ(keysOf(*vm.rows()), (QStringList{"#Finance", "Bank", "#Health", "Dentist"}));
    EXPECT_EQ(resets.size(), 0);
}

// The page made again lists the links as they are now, whatever happened to
// them since it was last made: the same rows as a page made from nothing,
// for every link and for a picked category.
TEST_F(LinksViewModelTest, APageMadeAgainListsTheLinksAsTheyAreNow)
{
    addLink("Gym", "Health", 20);
    addLink("Bank", "Finance", 10);
    addLink("Doctor", "Health", 5);
    context().save();
    const auto rowsOf = [](const LinksViewModel &vm) { return std::pair(vm.rows()->rows(), vm.sidebar()->rows()); };
    const auto check = [&](const char *what) {
        SCOPED_TRACE(what);
        settle();
        for (const std::optional<QString> &picked : {std::optional<QString>(), std::optional<QString>("Health")}) {
            LinksViewModel again(&context());
            if (picked)
                again.selectCategory(*picked);
            const auto kept = rowsOf(again);
            context().cacheSlot("links/rows").reset();
            LinksViewModel fresh(&context());
            if (picked)
                fresh.selectCategory(*picked);
            EXPECT_EQ(kept, rowsOf(fresh)) << qPrintable(picked.value_or("every link"));
        }
    };
    {
        LinksViewModel first(&context());
    }
    check("unchanged");
    stored("Gym")->setTitle(QStringLiteral("Gym pass"));
    check("renamed, unsaved");
    stored("Bank")->setUrl(QStringLiteral("https://bank.example/new"));
    context().save();
    check("new address");
    stored("Doctor")->setCategory(QStringLiteral("Finance"));
    check("moved to another category");
    addLink("Dentist", "Health", 1);
    check("added");
    context().deleteObject(stored("Bank"));
    context().save();
    check("deleted");
    context().reset();
    check("store read again");
}

// A view lays out once per insertion: a list that fills up with many links
// at once must arrive as one insertion, not one per row.
TEST_F(LinksViewModelTest, NewRowsArriveInOneInsertion)
{
    LinksViewModel vm(&context());
    QSignalSpy inserted(vm.rows(), &QAbstractItemModel::rowsInserted);
    for (int i = 0; i < 50; ++i)
        addLink(QStringLiteral("Link %1").arg(i), i % 2 ? QStringLiteral("Odd") : QStringLiteral("Even"), i);
    settle();
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 0);
    EXPECT_EQ(inserted.first().at(2).toInt(), 51);
}

TEST_F(LinksViewModelTest, OpeningHandsOnlyWebAddressesToTheBrowser)
{
    auto recorder = std::make_unique<RecordingUrlOpener>();
    RecordingUrlOpener *opener = recorder.get();
    UrlOpener::setShared(std::move(recorder));
    LinkItem *web = addLink("Web", "Misc");
    web->setUrl(QStringLiteral("https://example.org/a b")); // a space: not an address as it stands
    LinkItem *file = addLink("File", "Misc");
    file->setUrl(QStringLiteral("file:///etc/passwd"));
    LinkItem *good = addLink("Good", "Misc");
    LinksViewModel vm(&context());

    vm.openLink(QString::number(file->objectId()));
    EXPECT_TRUE(vm.showMessage());
    EXPECT_EQ(vm.message(), "Only http and https links open in the browser");
    vm.openLink(QString::number(web->objectId()));
    EXPECT_EQ(vm.message(), "This link has no valid web address");
    EXPECT_TRUE(opener->opened().isEmpty());
    vm.openLink(QString::number(good->objectId()));
    ASSERT_EQ(opener->opened().size(), 1);
    EXPECT_EQ(opener->opened().first(), QUrl("https://example.org/Good"));
    UrlOpener::setShared(nullptr);
}

// The desktop's opener ran, or could not be run, or ran and found nothing
// to take the address: the last two say so.
TEST_F(LinksViewModelTest, AnOpenerThatFailsSaysTheLinkDidNotOpen)
{
    struct Case
    {
        const char *program;
        bool fails;
    };
    const Case cases[] = {
        {"true", false},                   // opened
        {"false", true},                   // nothing handles it (a failure exit)
        {"/nonexistent/xdg-open", true},   // no opener at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        UrlOpener::setShared(std::make_unique<DesktopUrlOpener>(QString::fromLatin1(c.program)));
        LinkItem *link = addLink("Web", "Misc");
        LinksViewModel vm(&context());
        QSignalSpy said(&vm, &LinksViewModel::messageChanged);
        vm.openLink(QString::number(link->objectId()));
        if (c.fails) {
            EXPECT_TRUE(said.count() > 0 || said.wait(kPatientMs));
            EXPECT_TRUE(vm.showMessage());
            EXPECT_EQ(vm.message(), QStringLiteral("Couldn't open the link"));
        } else {
            // The opener's end is its answer: wait for it.
            QTRY_COMPARE_WITH_TIMEOUT(DesktopUrlOpener::running(), 0, kPatientMs);
            EXPECT_FALSE(vm.showMessage());
        }
        context().deleteObject(link);
    }
    UrlOpener::setShared(nullptr);
}

TEST_F(LinksViewModelTest, FormPrefillsPicksAndSaves)
{
    LinksViewModel vm(&context());
    {
        // No links yet: the field for a new category, and nothing to save.
        LinkFormModel form;
        form.setViewModel(&vm);
        form.prefill();
        EXPECT_TRUE(form.showNewCategory());
        EXPECT_FALSE(form.showsList());
        EXPECT_FALSE(form.canSave());
        form.setTitle("Docs");
        form.setUrl("docs.example"); // stored as typed, no scheme added
        form.setCategory(" Work ");
        ASSERT_TRUE(form.canSave());
        QSignalSpy finished(&form, &LinkFormModel::finished);
        form.save();
        EXPECT_EQ(finished.size(), 1);
        EXPECT_EQ(stored("Docs")->url(), std::optional<QString>("docs.example"));
        EXPECT_EQ(stored("Docs")->category(), std::optional<QString>("Work"));
    }
    addLink("Garden", "Home");
    addLink("Loose", std::nullopt);
    settle();
    {
        // Adding: the lowest category ticked; a new one, then back.
        LinkFormModel form;
        form.setViewModel(&vm);
        form.prefill();
        EXPECT_EQ(form.existingCategories(), (QStringList{"General", "Home", "Work"}));
        EXPECT_EQ(form.category(), "General");
        EXPECT_TRUE(form.showsList());
        form.startNewCategory();
        EXPECT_EQ(form.category(), "");
        EXPECT_FALSE(form.showsList());
        form.setCategory("Typed");
        form.pickExistingCategory();
        EXPECT_EQ(form.category(), "General");
        EXPECT_TRUE(form.showsList());
    }
    {
        // Editing a link without a category ticks "General"; saving writes
        // the trimmed fields into the same record and keeps its creation.
        LinkItem *loose = stored("Loose");
        const auto created = loose->createdAt();
        const auto id = loose->id();
        LinkFormModel form;
        form.setViewModel(&vm);
        form.setLinkId(QString::number(loose->objectId()));
        form.prefill();
        EXPECT_TRUE(form.isEditing());
        EXPECT_EQ(form.title(), "Loose");
        EXPECT_EQ(form.category(), "General");
        EXPECT_TRUE(form.showsList());
        form.setTitle("  Loose end ");
        form.setCategory("work"); // differs in case: a new category
        form.save();
        EXPECT_EQ(loose->title(), std::optional<QString>("Loose end"));
        EXPECT_EQ(loose->category(), std::optional<QString>("work"));
        EXPECT_EQ(loose->createdAt(), created);
        EXPECT_EQ(loose->id(), id);
        EXPECT_FALSE(context().hasChanges());
        settle();
        EXPECT_EQ(vm.categories(), (QStringList{"Home", "Work", "work"}));
    }
    {
        // Blank fields keep the form from saving.
        LinkFormModel form;
        form.setViewModel(&vm);
        form.prefill();
        form.setTitle("   ");
        form.setUrl("https://x");
        QSignalSpy finished(&form, &LinkFormModel::finished);
        form.save();
        EXPECT_EQ(finished.size(), 0);
        EXPECT_EQ(vm.totalCount(), 3);
    }
}

} // namespace
