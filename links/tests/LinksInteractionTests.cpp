// Drives the links page as a person would: real mouse clicks and key presses
// on the drawn window, under a virtual X server.

#include "tests/AppWindowTest.h"

#include "app/AppDestination.h"
#include "app/AppViewModel.h"
#include "model/LinkItem.h"
#include "model/PersistenceController.h"
#include "platform/Clock.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/store/ObjectContext.h"
#include "theme/ThemeManager.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class LinksPageTest : public AppWindowTest
{
protected:
    void SetUp() override
    {
        auto opener = std::make_unique<RecordingUrlOpener>();
        m_opener = opener.get();
        UrlOpener::setShared(std::move(opener));
        startApp();
        m_viewModel->selectDestination(AppDestination::Links);
    }

    // Only once its fade-in has ended: a half-shown item takes no click.
    QQuickItem *waitFor(const QString &name, QQuickItem *within = nullptr)
    {
        QQuickItem *item = nullptr;
        const bool shown = waitUntil([&] {
            item = find(name, within);
            return item && item->width() > 0 && item->opacity() > 0.99;
        });
        EXPECT_TRUE(shown) << "no visible item " << name.toStdString();
        return item;
    }

    // Fills the open form and saves it: a new category is typed when
    // `newCategory` is set, otherwise the ticked one stays.
    void fillForm(const QString &title, const QString &url, const QString &newCategory = {})
    {
        click(waitFor(QStringLiteral("linkTitleField")));
        type(title);
        click(waitFor(QStringLiteral("linkUrlField")));
        type(url);
        if (!newCategory.isEmpty()) {
            if (QQuickItem *newButton = find(QStringLiteral("newCategoryButton")))
                click(newButton);
            click(waitFor(QStringLiteral("linkCategoryField")));
            type(newCategory);
        }
        click(waitFor(QStringLiteral("linkFormSaveButton")));
        EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("linkForm")); }));
    }

    LinkItem *stored(const QString &title)
    {
        const auto found = store().fetch<LinkItem>([&](const LinkItem *l) { return l->title() == title; });
        return found.isEmpty() ? nullptr : found.first();
    }

    QString countText() { return waitFor(QStringLiteral("linksCountText"))->property("text").toString(); }

    RecordingUrlOpener *m_opener = nullptr;
};

} // namespace

TEST_F(LinksPageTest, AddFilterEditOpenAndDelete)
{
    // Empty: the invitation, no sidebar, nothing to save in the form yet.
    EXPECT_EQ(countText(), QStringLiteral("0 saved links"));
    EXPECT_FALSE(find(QStringLiteral("category_All Links")));
    click(waitFor(QStringLiteral("addFirstLinkButton")));
    EXPECT_FALSE(find(QStringLiteral("pickExistingButton")));
    EXPECT_FALSE(waitFor(QStringLiteral("linkFormSaveButton"))->isEnabled());
    fillForm(QStringLiteral("  Recipes"), QStringLiteral("https://recipes.example"), QStringLiteral("Home"));
    ASSERT_TRUE(stored(QStringLiteral("Recipes")));
    EXPECT_EQ(stored(QStringLiteral("Recipes"))->category(), std::optional<QString>(QStringLiteral("Home")));
    EXPECT_TRUE(waitUntil([&] { return countText() == QStringLiteral("1 saved link"); }));

    // A second link in a new category, through the header button.
    click(waitFor(QStringLiteral("addLinkButton")));
    EXPECT_TRUE(waitFor(QStringLiteral("categoryChoice_Home")));
    fillForm(QStringLiteral("Tracker"), QStringLiteral("https://tracker.example"), QStringLiteral("Work"));
    EXPECT_TRUE(waitUntil([&] { return countText() == QStringLiteral("2 saved links"); }));
    EXPECT_TRUE(waitFor(QStringLiteral("linkRow_Recipes")));
    EXPECT_TRUE(waitFor(QStringLiteral("linkRow_Tracker")));

    // Filter by Work: only its row, the counts stay.
    click(waitFor(QStringLiteral("category_Work")));
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("linkRow_Recipes")); }));
    EXPECT_TRUE(waitFor(QStringLiteral("linkRow_Tracker")));
    EXPECT_EQ(countText(), QStringLiteral("2 saved links"));

    // The row's buttons show only under the pointer.
    QQuickItem *row = waitFor(QStringLiteral("linkRow_Tracker"));
    EXPECT_FALSE(find(QStringLiteral("editLinkButton"), row));
    hover(row);
    click(waitFor(QStringLiteral("openLinkButton"), row));
    ASSERT_EQ(m_opener->opened().size(), 1);
    EXPECT_EQ(m_opener->opened().first(), QUrl(QStringLiteral("https://tracker.example")));

    // Edit it: the form opens filled, with Work ticked.
    click(waitFor(QStringLiteral("editLinkButton"), row));
    QQuickItem *titleField = waitFor(QStringLiteral("linkTitleField"));
    EXPECT_EQ(titleField->property("text").toString(), QStringLiteral("Tracker"));
    EXPECT_EQ(waitFor(QStringLiteral("linkFormHeader"))->property("text").toString(), QStringLiteral("Edit Link"));
    click(titleField);
    QTest::keyClick(m_window, Qt::Key_End);
    type(QStringLiteral(" board"));
    click(waitFor(QStringLiteral("linkFormSaveButton")));
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("linkForm")); }));
    EXPECT_TRUE(stored(QStringLiteral("Tracker board")));
    EXPECT_TRUE(waitFor(QStringLiteral("linkRow_Tracker board")));

    // Delete it at once: Work leaves the sidebar, the list is empty while
    // the selection stays, and "All Links" brings Home back.
    row = waitFor(QStringLiteral("linkRow_Tracker board"));
    hover(row);
    click(waitFor(QStringLiteral("deleteLinkButton"), row));
    EXPECT_TRUE(waitUntil([&] { return !stored(QStringLiteral("Tracker board")); }));
    EXPECT_TRUE(waitUntil([&] { return countText() == QStringLiteral("1 saved link"); }));
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("category_Work")); }));
    EXPECT_FALSE(find(QStringLiteral("linkRow_Recipes")));
    click(waitFor(QStringLiteral("category_All Links")));
    EXPECT_TRUE(waitFor(QStringLiteral("linkRow_Recipes")));
    EXPECT_FALSE(store().hasChanges());
}

TEST_F(LinksPageTest, ARefusedAddressSaysWhyAndCancelStoresNothing)
{
    LinkItem *l = LinkItem::create(store());
    l->setTitle(QStringLiteral("Secrets"));
    l->setUrl(QStringLiteral("file:///etc/passwd"));
    l->setCategory(QStringLiteral("Local"));
    l->setCreatedAt(Clock::now());
    store().save();

    QQuickItem *row = waitFor(QStringLiteral("linkRow_Secrets"));
    hover(row);
    click(waitFor(QStringLiteral("openLinkButton"), row));
    EXPECT_TRUE(m_opener->opened().isEmpty());
    QQuickItem *message = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        message = find(QStringLiteral("toastText"));
        return message && message->property("text").toString() == QStringLiteral("Only http and https links open in the browser");
    }));

    // Cancel after typing leaves the store untouched; so does Escape.
    hover(row);
    click(waitFor(QStringLiteral("editLinkButton"), row));
    click(waitFor(QStringLiteral("linkTitleField")));
    type(QStringLiteral("Changed"));
    click(waitFor(QStringLiteral("linkFormCancelButton")));
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("linkForm")); }));
    click(waitFor(QStringLiteral("addLinkButton")));
    waitFor(QStringLiteral("linkTitleField"));
    type(QStringLiteral("Draft"));
    QTest::keyClick(m_window, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("linkForm")); }));
    EXPECT_EQ(l->title(), std::optional<QString>(QStringLiteral("Secrets")));
    EXPECT_EQ(store().count<LinkItem>(), 1);
    EXPECT_FALSE(store().hasChanges());
}

// A click in the sidebar brings the page in from transparent, so the frame
// that first shows it holds the sidebar of categories but none of the links;
// they are made on the turn after it.
TEST_F(LinksPageTest, TheRowsComeInBehindThePagesTransparentFirstFrame)
{
    WarningCollector warnings;
    for (const char *title : {"Recipes", "Tracker"}) {
        LinkItem *l = LinkItem::create(store());
        l->setTitle(QString::fromLatin1(title));
        l->setUrl(QStringLiteral("https://%1.example").arg(QString::fromLatin1(title).toLower()));
        l->setCategory(QStringLiteral("Home"));
        l->setCreatedAt(Clock::now());
    }
    ASSERT_TRUE(store().save());
    ASSERT_TRUE(waitFor(QStringLiteral("linkRow_Tracker")));
    click(QStringLiteral("navItem:Dashboard"));
    ASSERT_TRUE(waitUntil([&] { return !destinationPage(m_window->contentItem(), AppDestination::Links); }));

    const PageAtFirstFrame first = pageAtItsFirstFrame(m_window, AppDestination::Links,
                                                       [&] { click(QStringLiteral("navItem:Links")); });
    ASSERT_TRUE(first.came);
    EXPECT_EQ(first.opacity, 0.0);
    EXPECT_TRUE(first.names.contains(QStringLiteral("category_Home")));
    EXPECT_FALSE(first.holdsNameStartingWith(QStringLiteral("linkRow_")));

    for (const char *title : {"linkRow_Recipes", "linkRow_Tracker"})
        EXPECT_TRUE(waitFor(QString::fromLatin1(title)));
    const QStringList logged = warnings.take();
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
}
