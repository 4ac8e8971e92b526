// Drives the first-run flow and the settings page as a person would: real
// mouse clicks and key presses on the drawn window, under a virtual X server.

#include "tests/GuiTestSupport.h"

#include "app/AppDestination.h"
#include "app/AppStartup.h"
#include "app/AppViewModel.h"
#include "model/Goal.h"
#include "model/PersistenceController.h"
#include "model/ReminderTimesStore.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/auth/OwnerAuthenticator.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/store/ObjectContext.h"
#include "settings/NotificationScheduler.h"
#include "settings/FontSample.h"
#include "settings/SettingsViewModel.h"
#include "theme/AmbientClock.h"
#include "theme/ThemeManager.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SettingsFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Wednesday 14 January 2026.
        m_clock = std::make_unique<ScopedClock>(QDateTime(QDate(2026, 1, 14), QTime(10, 0)));
        auto defaults = std::make_unique<MemoryUserDefaults>();
        defaults->setValue(QStringLiteral("lastCheckInDate"), Clock::now());
        m_defaults = defaults.get();
        UserDefaults::setStandard(std::move(defaults));
        ThemeManager::setShared(nullptr);
        PersistenceController::setShared(PersistenceController::inMemory());
        auto center = std::make_unique<FakeNotificationCenter>();
        m_center = center.get();
        NotificationCenter::setCurrent(std::move(center));
        NotificationScheduler::setShared(nullptr);
    }

    void TearDown() override
    {
        m_engine.reset();
        OwnerAuthenticator::setShared(nullptr);
        AppViewModel::setInstance(nullptr);
        m_viewModel.reset();
        NotificationScheduler::setShared(nullptr);
        NotificationCenter::setCurrent(nullptr);
        PersistenceController::setShared(nullptr);
    }

    // The app-wide state reads the settings as it is made: after the test
    // has put its own in place.
    void loadWindow()
    {
        m_viewModel = std::make_unique<AppViewModel>(*m_defaults);
        AppViewModel::setInstance(m_viewModel.get());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_window = loadMainWindow(*m_engine);
        ASSERT_TRUE(m_window);
    }

    // The item once it is shown, usable and no longer moving (pages slide
    // and fade in).
    QQuickItem *waitFor(const QString &name)
    {
        QQuickItem *item = nullptr;
        if (waitUntil([&] {
                item = findVisible(m_window->contentItem(), name);
                return item && item->width() > 0 && item->opacity() > 0.99 && item->isEnabled();
            })
            && waitUntilStillOnScreen(m_window, item))
            return item;
        ADD_FAILURE() << "no usable item " << name.toStdString();
        return nullptr;
    }

    // The page's sections lay themselves out and fade in over a few frames;
    // a click aimed before that lands where the row no longer is.
    void showSettings()
    {
        m_viewModel->selectDestination(AppDestination::Settings);
        ASSERT_TRUE(waitFor(QStringLiteral("settingsScroll")));
        settleAnimations(800);
        ASSERT_TRUE(waitForFrame(m_window));
    }

    void click(QQuickItem *item)
    {
        ASSERT_TRUE(item);
        clickItem(m_window, item);
    }

    void type(QQuickItem *field, const QString &text)
    {
        click(field);
        typeText(m_window, text);
    }

    // The confirmation's "Reset" button while the confirmation is up.
    QQuickItem *resetButton() const
    {
        QQuickItem *found = nullptr;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible() || found)
                return;
            if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == QStringLiteral("Reset"))
                found = item;
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(m_window->contentItem());
        return found;
    }

    // The items under `root` that run an endless animation, which would have
    // the window draw every frame.
    static std::string endlessAnimationsUnder(QQuickItem *root)
    {
        QStringList endless;
        (void)findItem(root, [&](const QQuickItem *item) {
            for (const QObject *object : item->children()) {
                if (object->inherits("QQuickAbstractAnimation") && object->property("running").toBool()
                    && object->property("loops").toInt() == -1 && !object->property("paused").toBool())
                    endless.append(QString::fromLatin1(item->metaObject()->className()));
            }
            return false;
        });
        return endless.join(QStringLiteral(", ")).toStdString();
    }

    // From the welcome page to the closing one, by keyboard; its "Let's Go".
    QQuickItem *walkToTheClosingPage()
    {
        click(waitFor(QStringLiteral("getStartedButton")));
        if (!waitFor(QStringLiteral("nameField")))
            return nullptr;
        typeText(m_window, QStringLiteral("Ana"));
        QTest::keyClick(m_window, Qt::Key_Return);
        if (!waitFor(QStringLiteral("goalTitleField")))
            return nullptr;
        typeText(m_window, QStringLiteral("Run"));
        QTest::keyClick(m_window, Qt::Key_Return);
        return waitFor(QStringLiteral("letsGoButton"));
    }

    ObjectContext &context() { return *PersistenceController::shared().viewContext(); }

    std::unique_ptr<ScopedClock> m_clock;
    MemoryUserDefaults *m_defaults = nullptr;
    FakeNotificationCenter *m_center = nullptr;
    std::unique_ptr<AppViewModel> m_viewModel;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    WarningCollector m_warnings;
};

TEST_F(SettingsFlowTest, OnboardingThenThemeFontRemindersAndExport)
{
    loadWindow();

    // The flow: "Continue" waits for a name, "Create Goal" for a title.
    click(waitFor(QStringLiteral("getStartedButton")));
    QQuickItem *nameField = waitFor(QStringLiteral("nameField"));
    ASSERT_TRUE(nameField);
    QQuickItem *continueButton = findVisible(m_window->contentItem(), QStringLiteral("continueButton"));
    ASSERT_TRUE(continueButton);
    EXPECT_FALSE(continueButton->isEnabled());
    // The name field has the keyboard without a click; Return does what
    // "Continue" does, once there is a name.
    EXPECT_TRUE(waitUntil([&] { return nameField->hasActiveFocus(); }));
    QTest::keyClick(m_window, Qt::Key_Return);
    EXPECT_EQ(m_window->activeFocusItem(), nameField);
    typeText(m_window, QStringLiteral("Ana"));
    QTest::keyClick(m_window, Qt::Key_Return);
    QQuickItem *titleField = waitFor(QStringLiteral("goalTitleField"));
    ASSERT_TRUE(titleField);
    EXPECT_TRUE(waitUntil([&] { return titleField->hasActiveFocus(); }));
    // A title of blanks creates nothing, by button or by Return.
    typeText(m_window, QStringLiteral("   "));
    QQuickItem *createButton = findVisible(m_window->contentItem(), QStringLiteral("createGoalButton"));
    ASSERT_TRUE(createButton);
    EXPECT_FALSE(createButton->isEnabled());
    QTest::keyClick(m_window, Qt::Key_Return);
    EXPECT_EQ(context().count<Goal>(), 0);
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    typeText(m_window, QStringLiteral("Run a half marathon"));
    click(waitFor(QStringLiteral("colorSwatch_#F97316")));
    click(waitFor(QStringLiteral("createGoalButton")));
    QQuickItem *title = waitFor(QStringLiteral("allSetTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("You're all set, Ana!"));
    ASSERT_EQ(context().count<Goal>(), 1);
    const Goal *goal = context().fetch<Goal>().constFirst();
    EXPECT_EQ(goal->title(), QStringLiteral("Run a half marathon"));
    EXPECT_EQ(goal->colorHex(), QStringLiteral("#F97316"));
    EXPECT_FALSE(context().hasChanges());
    click(waitFor(QStringLiteral("letsGoButton")));
    EXPECT_FALSE(m_viewModel->showOnboarding());
    EXPECT_TRUE(m_defaults->boolValue(QStringLiteral("onboardingComplete")));
    // The name typed becomes the profile's name.
    EXPECT_EQ(m_defaults->stringValue(QStringLiteral("userName")), QStringLiteral("Ana"));

    // Settings: a theme and a font; the window rebuilds in the new look.
    showSettings();
    QQuickItem *oldPage = waitFor(QStringLiteral("destinationPage"));
    // Scrolled down to the swatches: the page rebuilt in the new theme
    // opens where this one was.
    QQuickItem *scroll = waitFor(QStringLiteral("settingsScroll"));
    QQuickItem *swatch = waitFor(QStringLiteral("themeSwatch_Ocean"));
    ASSERT_TRUE(scroll && swatch);
    const qreal scrolledTo = std::max<qreal>(
        0, swatch->mapToItem(scroll->property("contentItem").value<QQuickItem *>(), QPointF()).y() - 120);
    scroll->setProperty("contentY", scrolledTo);
    ASSERT_TRUE(waitUntil([&] { return scroll->property("contentY").toReal() == scrolledTo; }));
    click(waitFor(QStringLiteral("themeSwatch_Ocean")));
    EXPECT_EQ(m_defaults->stringValue(QStringLiteral("selectedTheme")), QStringLiteral("Ocean"));
    EXPECT_TRUE(waitUntil([&] { return findVisible(m_window->contentItem(), QStringLiteral("destinationPage")) != oldPage; }));
    EXPECT_GT(scrolledTo, 0);
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem *rebuilt = findVisible(m_window->contentItem(), QStringLiteral("settingsScroll"));
        return rebuilt && rebuilt != scroll && qAbs(rebuilt->property("contentY").toReal() - scrolledTo) < 1;
    }));
    EXPECT_EQ(ThemeManager::shared().backgroundPrimary(), ThemeManager::shared().colorFromHex(
                  ThemeManager::shared().definitionOf(QStringLiteral("Ocean")).value("backgroundPrimary").toString()));
    QQuickItem *header = waitFor(QStringLiteral("themeHeader"));
    ASSERT_TRUE(header);
    click(waitFor(QStringLiteral("fontCard_Serif")));
    EXPECT_EQ(m_defaults->stringValue(QStringLiteral("selectedFont")), QStringLiteral("Serif"));
    EXPECT_EQ(ThemeManager::shared().currentFontRawValue(), QStringLiteral("Serif"));

    // Two reminder times: the stepper up to three and back to two, then the
    // second row's minute.
    QQuickItem *stepper = waitFor(QStringLiteral("deadlineAlertsStepper"));
    ASSERT_TRUE(stepper);
    click(stepper);
    QTest::keyClick(m_window, Qt::Key_Up);
    EXPECT_TRUE(waitUntil([&] { return m_defaults->integerValue(QStringLiteral("deadlineNotifCount")) == 3; }));
    QTest::keyClick(m_window, Qt::Key_Down);
    EXPECT_TRUE(waitUntil([&] { return m_defaults->integerValue(QStringLiteral("deadlineNotifCount")) == 2; }));
    QQuickItem *minute = waitFor(QStringLiteral("alertMinute1"));
    ASSERT_TRUE(minute);
    click(minute);
    QTest::keyClick(m_window, Qt::Key_Up);
    EXPECT_TRUE(waitUntil([&] {
        const QList<QDateTime> times = loadReminderTimes(2, *m_defaults);
        return times.size() == 2 && times[1].toLocalTime().time() == QTime(13, 1);
    }));
    const QList<QDateTime> stored = loadReminderTimes(2, *m_defaults);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].toLocalTime().time(), QTime(9, 0));
    EXPECT_EQ(stored[1].toLocalTime().time(), QTime(13, 1));

    // Export into a folder of the test's own.
    QTemporaryDir dir;
    QQuickItem *page = findVisible(m_window->contentItem(), QStringLiteral("destinationPage"));
    auto *settingsModel = page ? page->property("item").value<QObject *>()->property("viewModel").value<SettingsViewModel *>()
                               : nullptr;
    ASSERT_TRUE(settingsModel);
    const QString path = dir.filePath(QStringLiteral("Velmora-Export.md"));
    settingsModel->setExportPath(path);
    click(waitFor(QStringLiteral("exportRow")));
    QQuickItem *banner = waitFor(QStringLiteral("exportBannerText"));
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->property("text").toString(), QStringLiteral("Export saved to Desktop"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("## Run a half marathon\n"));

    // A folder that does not exist: the banner says so.
    settingsModel->setExportPath(dir.filePath(QStringLiteral("missing/Velmora-Export.md")));
    click(waitFor(QStringLiteral("exportRow")));
    EXPECT_TRUE(waitUntil([&] { return banner->property("text").toString().startsWith(QStringLiteral("Export failed")); }));

    // Reminders reached the centre for the goal? It has no deadline: none.
    EXPECT_TRUE(m_center->pending().isEmpty());
    EXPECT_TRUE(m_warnings.take().isEmpty());
}

// An animation of its own that never ends would have the window draw every
// frame, the whole window each time, for as long as the first page is read.
// The orb breathes in the steps of the ambient clock instead: out to 1.15 in
// 2.5 s and back. What sets it breathing is its turning the flow's flag on as
// it first appears; back on the page, the flag is on already and the halo
// stands at its full size.
TEST_F(SettingsFlowTest, TheWelcomeOrbBreathesOnTheAmbientClockOnlyAsItFirstAppears)
{
    loadWindow();
    m_window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window, kPatientMs));
    ASSERT_TRUE(waitFor(QStringLiteral("getStartedButton")));
    QQuickItem *flow = findVisible(m_window->contentItem(), QStringLiteral("onboardingOverlay"));
    ASSERT_TRUE(flow);
    EXPECT_EQ(endlessAnimationsUnder(flow), "");

    auto *ambient = m_engine->singletonInstance<AmbientClock *>(qmlTypeId("Velmora", 1, 0, "AmbientClock"));
    ASSERT_TRUE(ambient);
    struct Breath {
        double at;
        double scale;
    };
    auto expectBreaths = [&](std::initializer_list<Breath> breaths) {
        QQuickItem *orb = findVisible(flow, QStringLiteral("welcomeOrbHalo"));
        ASSERT_TRUE(orb && orb->parentItem() && orb->parentItem()->parentItem());
        const double start = orb->parentItem()->parentItem()->property("_pulseStart").toDouble();
        for (const Breath &breath : breaths) {
            SCOPED_TRACE(breath.at);
            ambient->pin(start + breath.at);
            EXPECT_NEAR(orb->scale(), breath.scale, 1e-6);
        }
    };
    {
        SCOPED_TRACE("first appearance");
        expectBreaths({{2500, 1.15}, {5000, 1}, {6250, 1.075}});
    }

    // To the name page, until the welcome page has gone, and back.
    QPointer<QQuickItem> firstWelcome = findVisible(flow, QStringLiteral("welcomeStep"));
    click(waitFor(QStringLiteral("getStartedButton")));
    ASSERT_TRUE(waitFor(QStringLiteral("nameField")));
    ASSERT_TRUE(waitUntil([&] { return firstWelcome.isNull(); }));
    click(waitFor(QStringLiteral("nameBackButton")));
    ASSERT_TRUE(waitFor(QStringLiteral("getStartedButton")));
    {
        SCOPED_TRACE("back on the page");
        expectBreaths({{1250, 1.15}, {2500, 1.15}, {5000, 1.15}});
    }
}

// The closing page's circle is sized by the flow's flag, which the welcome
// orb turned on before this page was built; nothing on the page changes it,
// so the circle stands at its full size whatever the ambient clock reads,
// and a window left on the page draws nothing for it.
TEST_F(SettingsFlowTest, TheClosingCircleStandsAtItsFullSize)
{
    loadWindow();
    m_window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window, kPatientMs));
    ASSERT_TRUE(walkToTheClosingPage());
    QQuickItem *flow = findVisible(m_window->contentItem(), QStringLiteral("onboardingOverlay"));
    ASSERT_TRUE(flow);
    EXPECT_EQ(endlessAnimationsUnder(flow), "");

    QQuickItem *circle = findVisible(flow, QStringLiteral("allSetCircle"));
    ASSERT_TRUE(circle);
    auto *ambient = m_engine->singletonInstance<AmbientClock *>(qmlTypeId("Velmora", 1, 0, "AmbientClock"));
    ASSERT_TRUE(ambient);
    const double now = ambient->elapsed();
    for (const double at : {0.0, 1000.0, 2000.0, 4000.0, 5000.0}) {
        SCOPED_TRACE(at);
        ambient->pin(now + at);
        EXPECT_NEAR(circle->scale(), 1.2, 1e-6);
    }
}

// The first-run flow lays its own opaque backdrop over the whole window, and
// its pages pulse and blink: every frame then redraws the window. Whatever
// lies under the flow (the backdrop, the sidebar, the page, the day's
// check-in with its scrim) is left undrawn while the flow is at rest, and is
// drawn again as soon as the flow starts to go, so that its fade uncovers
// the window as before.
TEST_F(SettingsFlowTest, NothingUnderTheFirstRunFlowIsDrawnWhileItCoversTheWindow)
{
    m_defaults->setValue(QStringLiteral("lastCheckInDate"), Clock::now().addDays(-1));
    loadWindow();
    QQuickItem *tree = findVisible(m_window->contentItem(), QStringLiteral("contentView"));
    QQuickItem *flow = findVisible(m_window->contentItem(), QStringLiteral("onboardingOverlay"));
    QQuickItem *checkIn = findVisible(m_window->contentItem(), QStringLiteral("checkInOverlay"));
    ASSERT_TRUE(tree && flow && checkIn);
    auto drawnOpacity = [](const QQuickItem *item) {
        qreal opacity = 1;
        for (; item; item = item->parentItem())
            opacity *= item->isVisible() ? item->opacity() : 0;
        return opacity;
    };
    // The items with something to draw outside the flow that would show.
    auto drawnUnderTheFlow = [&] {
        QStringList drawn;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item == flow || !item->isVisible())
                return;
            if (item->flags().testFlag(QQuickItem::ItemHasContents) && item->width() > 0 && item->height() > 0
                && drawnOpacity(item) > 0)
                drawn.append(QString::fromLatin1(item->metaObject()->className()) + u' ' + item->objectName());
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(tree);
        return drawn.join(QStringLiteral(", ")).toStdString();
    };
    auto *backdrop = findItem(tree, [](const QQuickItem *item) { return item->objectName() == "backdrop"; }, false);
    ASSERT_TRUE(backdrop);
    auto drawsTheCheckIn = [&] {
        QQuickItem *card = findItem(checkIn, [](const QQuickItem *item) { return item->inherits("QQuickLoader"); });
        return card && drawnOpacity(card) == 1 && drawnOpacity(findVisible(tree, QStringLiteral("sidebar"))) == 1;
    };

    ASSERT_TRUE(waitFor(QStringLiteral("getStartedButton")));
    ASSERT_TRUE(waitUntil([&] { return flow->opacity() == 1; }));
    ASSERT_TRUE(checkIn->isVisible());
    EXPECT_EQ(drawnUnderTheFlow(), "");
    EXPECT_EQ(backdrop->property("covered").toRectF(), QRectF(QPointF(), backdrop->size()));

    QQuickItem *letsGo = walkToTheClosingPage();
    ASSERT_TRUE(letsGo);
    EXPECT_EQ(drawnUnderTheFlow(), "");

    // The flow fades out over the day's check-in, which then takes the
    // window: both it and the window under its scrim are drawn from the
    // flow's first step out.
    click(letsGo);
    ASSERT_FALSE(m_viewModel->showOnboarding());
    EXPECT_TRUE(flow->isVisible());
    EXPECT_TRUE(drawsTheCheckIn());
    EXPECT_TRUE(backdrop->property("covered").toRectF().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return !flow->isVisible(); }));
    EXPECT_TRUE(drawsTheCheckIn());
}

// Choosing a font or a theme leaves the page where it was scrolled, in the
// smallest window: the card or swatch that was clicked stays under the
// pointer while the page is laid out again (a font changes the height of all
// text above it; a theme builds the page afresh). With the cards partway down
// it always can; with the page scrolled to its very end, a font that makes
// the page shorter may leave too little below the card, and the page then
// stops at its new end, never short of it.
// Each font card shows "Aa" and its name in its own face, painted as lines
// at the window's pixel ratio, and the chosen card in the accent colour.
TEST_F(SettingsFlowTest, FontCardsShowEachFaceAndTheChosenOneInTheAccent)
{
    m_defaults->setValue(QStringLiteral("onboardingComplete"), true);
    loadWindow();
    showSettings();
    const qreal ratio = m_window->effectiveDevicePixelRatio();
    auto sampleOf = [&](const QString &font, const char *part) -> FontSample * {
        QQuickItem *card = findItem(m_window->contentItem(), [&](const QQuickItem *item) {
            return item->objectName() == QStringLiteral("fontCard_") + font;
        });
        QQuickItem *sample = card ? findItem(card, [&](const QQuickItem *item) {
            return item->objectName() == QLatin1String(part);
        })
                                  : nullptr;
        return qobject_cast<FontSample *>(sample);
    };
    // The colour of a line's most opaque pixel, and whether it has any.
    auto inkOf = [](const QImage &image) {
        QColor ink;
        int alpha = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > alpha) {
                    alpha = c.alpha();
                    ink = c;
                }
            }
        }
        return alpha > 200 ? ink.rgb() : QRgb(0);
    };
    const QStringList fonts = ThemeManager::shared().fontNames();
    ASSERT_EQ(fonts.size(), 13);
    const QString chosen = ThemeManager::shared().currentFontRawValue();
    const QString other = fonts.at(3);
    ASSERT_NE(chosen, other);
    for (const QString &font : fonts) {
        SCOPED_TRACE(font.toStdString());
        FontSample *letters = sampleOf(font, "fontSample");
        FontSample *name = sampleOf(font, "fontName");
        ASSERT_TRUE(letters && name);
        EXPECT_EQ(letters->font().family(), ThemeManager::shared().fontOf(font, 20, QFont::DemiBold).family());
        EXPECT_EQ(letters->shownText(), QStringLiteral("Aa"));
        EXPECT_EQ(name->shownText(), font);
        EXPECT_GT(letters->implicitWidth(), 10);
        EXPECT_EQ(letters->image().width(), qCeil(letters->implicitWidth() * ratio));
        EXPECT_EQ(name->image().width(), qCeil(72 * ratio));
        EXPECT_NE(inkOf(letters->image()), QRgb(0));
    }
    const QRgb accent = inkOf(sampleOf(chosen, "fontSample")->image());
    EXPECT_NE(inkOf(sampleOf(other, "fontSample")->image()), accent);

    clickItem(m_window, sampleOf(other, "fontSample"));
    EXPECT_TRUE(waitUntil([&] { return ThemeManager::shared().currentFontRawValue() == other; }));
    EXPECT_TRUE(waitUntil([&] { return inkOf(sampleOf(other, "fontSample")->image()) == accent; }));
    EXPECT_TRUE(waitUntil([&] { return inkOf(sampleOf(chosen, "fontSample")->image()) != accent; }));
    EXPECT_EQ(inkOf(sampleOf(other, "fontName")->image()), accent);

    // A line is painted once for all samples alike, at twice the pixels at
    // twice the ratio, and elided where its width is too narrow.
    const QFont face = ThemeManager::shared().fontOf(QStringLiteral("Serif"), 10, QFont::Medium);
    const FontSample::Line once = FontSample::paintLine(QStringLiteral("Baskerville"), face, Qt::white, 72, 1);
    EXPECT_EQ(FontSample::paintLine(QStringLiteral("Baskerville"), face, Qt::white, 72, 1).image.cacheKey(),
              once.image.cacheKey());
    EXPECT_EQ(once.shown, QStringLiteral("Baskerville"));
    const FontSample::Line twice = FontSample::paintLine(QStringLiteral("Baskerville"), face, Qt::white, 72, 2);
    EXPECT_EQ(twice.image.size(), once.image.size() * 2);
    EXPECT_EQ(twice.size, once.size);
    const FontSample::Line narrow = FontSample::paintLine(QStringLiteral("Baskerville"), face, Qt::white, 30, 1);
    EXPECT_TRUE(narrow.shown.endsWith(QChar(0x2026))) << narrow.shown.toStdString();
    EXPECT_TRUE(m_warnings.take().isEmpty());
}

// A moment after the window's first frame, the settings page is compiled and
// the font cards' lines are painted on a thread of their own: the first visit
// to the page, and a choice of another font there, then paint no line on the
// window's thread, and every card still shows its face, the chosen one in the
// accent.
TEST_F(SettingsFlowTest, FontCardsArePaintedAheadOfTheFirstVisit)
{
    m_defaults->setValue(QStringLiteral("onboardingComplete"), true);
    loadWindow();
    FontSample::forgetPaintedLines();
    const qsizetype before = FontSample::linesPainted();
    AppStartup::prepareSettingsOnceSettled(m_window);
    m_window->update();
    const qsizetype everyLine = 4 * ThemeManager::shared().fontNames().size();
    ASSERT_TRUE(waitUntil([&] { return FontSample::linesPainted() - before == everyLine; }));
    ASSERT_TRUE(FontSample::waitForPaintingAhead(kPatientMs));
    // The page's types are compiled ahead as well, and kept.
    auto *page = m_window->findChild<QQmlComponent *>(QStringLiteral("settingsPagePrepared"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(waitUntil([&] { return page->isReady(); })) << page->errorString().toStdString();
    EXPECT_EQ(page->url().toString(), AppDestination::pageOf(AppDestination::Settings));
    qsizetype ahead = FontSample::linesPainted();

    showSettings();
    const QString chosen = ThemeManager::shared().currentFontRawValue();
    const QString other = ThemeManager::shared().fontNames().at(3);
    ASSERT_NE(chosen, other);
    auto sampleOf = [&](const QString &font, const char *part) {
        QQuickItem *card = findItem(m_window->contentItem(), [&](const QQuickItem *item) {
            return item->objectName() == QStringLiteral("fontCard_") + font;
        });
        return card ? qobject_cast<FontSample *>(findItem(card, [&](const QQuickItem *item) {
            return item->objectName() == QLatin1String(part);
        }))
                    : nullptr;
    };
    auto accentShown = [&](const QString &font) {
        FontSample *letters = sampleOf(font, "fontSample");
        FontSample *name = sampleOf(font, "fontName");
        return letters && name && letters->color() == name->color() && letters->color().name() == "#9333ea";
    };
    for (const QString &font : ThemeManager::shared().fontNames()) {
        SCOPED_TRACE(font.toStdString());
        FontSample *letters = sampleOf(font, "fontSample");
        FontSample *name = sampleOf(font, "fontName");
        ASSERT_TRUE(letters && name);
        EXPECT_FALSE(letters->image().isNull());
        EXPECT_EQ(name->shownText(), font);
        EXPECT_EQ(accentShown(font), font == chosen);
    }
    EXPECT_EQ(FontSample::linesPainted(), ahead);
    // Painted on the other thread as it would have been on this one.
    for (const auto &[part, width] : {std::pair{"fontSample", -1}, std::pair{"fontName", 72}}) {
        const FontSample *sample = sampleOf(other, part);
        const QImage there = sample->image();
        FontSample::forgetPaintedLines();
        const FontSample::Line here = FontSample::paintLine(sample->text(), sample->font(), sample->color(),
                                                            width,
                                                            m_window->effectiveDevicePixelRatio());
        EXPECT_EQ(here.image, there) << part;
    }
    FontSample::forgetPaintedLines();
    FontSample::paintAhead(FontSample::fontCardLines(), m_window->effectiveDevicePixelRatio());
    ASSERT_TRUE(FontSample::waitForPaintingAhead(kPatientMs));
    ahead = FontSample::linesPainted();

    clickItem(m_window, sampleOf(other, "fontSample"));
    EXPECT_TRUE(waitUntil([&] { return accentShown(other) && !accentShown(chosen); }));
    EXPECT_EQ(FontSample::linesPainted(), ahead);
    EXPECT_TRUE(m_warnings.take().isEmpty());
}

TEST_F(SettingsFlowTest, ChoosingAFontOrAThemeKeepsThePageWhereItWasScrolled)
{
    m_defaults->setValue(QStringLiteral("onboardingComplete"), true);
    loadWindow();
    m_window->resize(960, 600);
    showSettings();
    const QStringList fonts = ThemeManager::shared().fontNames();
    const QString firstFont = ThemeManager::shared().currentFontRawValue();
    const QStringList themes = ThemeManager::shared().themeNames();
    ASSERT_GE(themes.size(), 2);
    const QString lastPreset = themes.at(themes.size() - 2); // before "Custom"
    auto scroll = [&] { return findVisible(m_window->contentItem(), QStringLiteral("settingsScroll")); };
    auto contentY = [&] { return scroll()->property("contentY").toReal(); };
    auto endY = [&] { return scroll()->property("contentHeight").toReal() - scroll()->height(); };
    // Where an item is laid out, leaving out its own hover scale.
    auto scenePos = [](QQuickItem *item) { return item->parentItem()->mapToScene(item->position()); };
    auto sceneY = [&](QQuickItem *item) { return scenePos(item).y(); };
    auto scrollTo = [&](bool toEnd) {
        QQuickItem *view = scroll();
        QQuickItem *row = findVisible(view, QStringLiteral("fontCardRow"));
        ASSERT_TRUE(row);
        const qreal end = endY();
        const qreal y = toEnd ? end
                              : row->mapToItem(view->property("contentItem").value<QQuickItem *>(), QPointF()).y() - 200;
        ASSERT_GT(y, 0);
        view->setProperty("contentY", std::min(y, end));
        ASSERT_TRUE(waitForFrame(m_window));
    };
    // Clicks the item and checks that it stayed where it was on screen or,
    // where `mayStopAtEnd` and the page is now too short for that, that the
    // page stands at its end.
    auto choose = [&](const QString &name, const std::string &what, bool mayStopAtEnd) {
        QQuickItem *item = findVisible(m_window->contentItem(), name);
        ASSERT_TRUE(item) << name.toStdString();
        // A card beyond the end of its row is turned into view first, with
        // the wheel over the row.
        scrollIntoView(item);
        ASSERT_TRUE(waitForFrame(m_window));
        QQuickItem *row = item->parentItem();
        while (row && !row->objectName().endsWith(QLatin1String("Row")))
            row = row->parentItem();
        ASSERT_TRUE(row);
        auto sideways = [&] { return item->mapToItem(row, QPointF()).x(); };
        if (sideways() < 0 || sideways() + item->width() > row->width()) {
            const int direction = sideways() < 0 ? -1 : +1;
            ASSERT_TRUE(wheelUntil(m_window, row, direction, [&] {
                return sideways() >= 0 && sideways() + item->width() <= row->width();
            })) << name.toStdString();
        }
        hoverItem(m_window, item); // in view, as a person scrolls to see it
        ASSERT_TRUE(waitForFrame(m_window));
        const qreal before = contentY();
        const qreal at = sceneY(item);
        const qreal atX = scenePos(item).x();
        click(item);
        settleAnimations(800);
        ASSERT_TRUE(waitForFrame(m_window));
        QQuickItem *now = findVisible(m_window->contentItem(), name);
        ASSERT_TRUE(now);
        EXPECT_TRUE(waitUntilStillOnScreen(m_window, now));
        // Sideways it always can: its row is as far along as it was.
        EXPECT_NEAR(scenePos(now).x(), atX, 1) << what << " " << name.toStdString() << " moved sideways";
        // Where the page would have to stand to show the item where it was.
        const qreal wanted = contentY() + sceneY(now) - at;
        if (mayStopAtEnd && wanted > endY() + 1) {
            EXPECT_NEAR(contentY(), endY(), 1) << what << " " << name.toStdString() << ": the page stopped short of its end";
            return;
        }
        EXPECT_NEAR(sceneY(now), at, 1) << what << " " << name.toStdString() << " moved on screen; the page went from "
                                        << before << " to " << contentY();
    };
    // Three fonts stand for all: each changes the height of every text above
    // the cards, and the last lies beyond the row's edge until it is turned.
    ASSERT_GE(fonts.size(), 4);
    const QStringList sample = {fonts.at(1), fonts.at(fonts.size() / 2), fonts.last()};
    for (const bool toEnd : {false, true}) {
        const std::string where = toEnd ? "at the end:" : "partway down:";
        for (const QString &font : sample) {
            if (font == ThemeManager::shared().currentFontRawValue())
                continue;
            scrollTo(toEnd);
            choose(QStringLiteral("fontCard_") + font, where, toEnd);
            EXPECT_EQ(ThemeManager::shared().currentFontRawValue(), font) << where << " the click missed";
        }
        scrollTo(toEnd);
        choose(QStringLiteral("fontCard_") + firstFont, where, toEnd);
        // A theme leaves every height as it was: the swatch stays put even
        // at the end; the last preset lies beyond the row's end until the
        // row is turned.
        for (const QString &theme : {QStringLiteral("Ocean"), QStringLiteral("Midnight"), lastPreset}) {
            scrollTo(toEnd);
            choose(QStringLiteral("themeSwatch_") + theme, where, false);
            EXPECT_EQ(m_defaults->stringValue(QStringLiteral("selectedTheme")), theme);
        }
    }
    EXPECT_TRUE(m_warnings.take().isEmpty());
}

TEST_F(SettingsFlowTest, ResetAsksFirstAndEmptiesEveryGoalPage)
{
    m_defaults->setValue(QStringLiteral("onboardingComplete"), true);
    Goal *goal = Goal::create(context());
    goal->setTitle(QStringLiteral("Read"));
    goal->setCreatedAt(Clock::now());
    goal->setDeadline(Clock::now().addDays(2));
    ASSERT_TRUE(context().save());
    // As the start-up does with notifications on: the goal's reminders.
    NotificationScheduler::shared().rescheduleDeadlineReminders(loadReminderTimes(2, *m_defaults), &context());
    ASSERT_TRUE(waitUntil([&] { return m_center->pending().size() == 2; }));
    EXPECT_EQ(m_center->pending().constFirst().body, QStringLiteral("Read"));
    loadWindow();
    showSettings();

    click(waitFor(QStringLiteral("resetRow")));
    ASSERT_TRUE(waitUntil([&] { return resetButton() != nullptr; }));
    settleAnimations(300);
    ASSERT_TRUE(waitForFrame(m_window));
    QTest::keyClick(m_window, Qt::Key_Escape); // "Cancel"
    EXPECT_TRUE(waitUntil([&] { return resetButton() == nullptr; }));
    EXPECT_EQ(context().count<Goal>(), 1);

    click(waitFor(QStringLiteral("resetRow")));
    ASSERT_TRUE(waitUntil([&] { return resetButton() != nullptr; }));
    settleAnimations(300);
    ASSERT_TRUE(waitForFrame(m_window));
    click(resetButton());
    EXPECT_EQ(context().count<Goal>(), 0);
    EXPECT_TRUE(goal->isDeleted());
    // No reminder names the goal that is gone.
    EXPECT_TRUE(waitUntil([&] { return m_center->pending().isEmpty(); }));
    // The sidebar lists no goal afterwards.
    EXPECT_TRUE(waitUntil([&] {
        for (QQuickItem *item : m_window->contentItem()->findChildren<QQuickItem *>())
            if (item->isVisible() && item->objectName().startsWith(QStringLiteral("goalItem:")))
                return false;
        return true;
    }));
}

TEST_F(SettingsFlowTest, FinanceLockComesOffOnlyForTheOwner)
{
    m_defaults->setValue(QStringLiteral("onboardingComplete"), true);
    m_defaults->setValue(QStringLiteral("financeAuthEnabled"), true);
    auto fake = std::make_unique<FakeOwnerAuthenticator>();
    FakeOwnerAuthenticator *owner = fake.get();
    OwnerAuthenticator::setShared(std::move(fake));
    loadWindow();
    showSettings();
    QQuickItem *lock = waitFor(QStringLiteral("financeAuthSwitch"));
    ASSERT_TRUE(lock);
    const auto lockOn = [&] { return m_defaults->boolValue(QStringLiteral("financeAuthEnabled")); };
    const auto shownMessage = [&] {
        QQuickItem *message = findVisible(m_window->contentItem(), QStringLiteral("lockAuthMessage"));
        return message ? message->property("text").toString() : QString();
    };
    // The prompt, once it holds the keyboard.
    const auto openPrompt = [&]() -> QQuickItem * {
        click(lock);
        QQuickItem *field = waitForVisible(m_window->contentItem(), QStringLiteral("authPasswordField"));
        if (!field || !waitUntil([&] { return field->hasActiveFocus(); }))
            return nullptr;
        return field;
    };
    const auto promptGone = [&] {
        return waitUntil([&] { return !findVisible(m_window->contentItem(), QStringLiteral("authPasswordField")); });
    };

    // A wrong password: the prompt closes, the lock stays on and says why.
    ASSERT_TRUE(openPrompt());
    QQuickItem *reason = findVisible(m_window->contentItem(), QStringLiteral("authReason"));
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->property("text").toString(), QStringLiteral("Authenticate to access your financial data"));
    EXPECT_TRUE(lock->property("checked").toBool());
    typeText(m_window, QStringLiteral("guess"));
    QTest::keyClick(m_window, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return shownMessage() == QStringLiteral("Authentication failure"); }));
    ASSERT_TRUE(promptGone());
    EXPECT_TRUE(lockOn());
    EXPECT_TRUE(lock->property("checked").toBool());

    // Escape is a cancelled prompt.
    ASSERT_TRUE(openPrompt());
    QTest::keyClick(m_window, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return shownMessage() == QStringLiteral("Authentication was cancelled."); }));
    ASSERT_TRUE(promptGone());
    EXPECT_TRUE(lockOn());
    EXPECT_TRUE(lock->property("checked").toBool());

    // The owner's password takes it off, and the message goes.
    ASSERT_TRUE(openPrompt());
    typeText(m_window, QStringLiteral("owner"));
    click(waitFor(QStringLiteral("authSubmitButton")));
    EXPECT_TRUE(waitUntil([&] { return !lockOn(); }));
    EXPECT_TRUE(waitUntil([&] { return !lock->property("checked").toBool(); }));
    EXPECT_TRUE(shownMessage().isEmpty());
    ASSERT_TRUE(promptGone());
    EXPECT_EQ(owner->attempts, 2);

    // On again needs nobody.
    click(waitFor(QStringLiteral("financeAuthSwitch")));
    EXPECT_TRUE(lockOn());
    EXPECT_TRUE(lock->property("checked").toBool());
    EXPECT_FALSE(findVisible(m_window->contentItem(), QStringLiteral("authPasswordField")));
    EXPECT_EQ(owner->attempts, 2);
    EXPECT_TRUE(m_warnings.take().isEmpty());
}

} // namespace
