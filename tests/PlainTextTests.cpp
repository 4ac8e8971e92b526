// Every page and every drawn state over a store whose typed texts all carry
// markup: each text item shows plain text, the texts appear exactly as stored,
// and nothing the window shows reaches a web server listening where the
// texts' images and links point.

#include "tests/AppWindowTest.h"

#include "app/AppDestination.h"
#include "app/AppViewModel.h"
#include "model/Achievement.h"
#include "model/BankAccount.h"
#include "model/CalendarTask.h"
#include "model/DailyLog.h"
#include "model/Goal.h"
#include "model/LinkItem.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"
#include "platform/auth/OwnerAuthenticator.h"
#include "platform/store/ObjectContext.h"
#include "tools/DemoData.h"
#include "tools/ScreenshotStates.h"

#include <QQmlApplicationEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

struct Scene
{
    AppDestination::Destination destination;
    const ScreenshotState *state = nullptr; // the page as it opens

    [[nodiscard]] std::string name() const
    {
        QString text = AppDestination::title(destination);
        if (state)
            text += QLatin1Char('_') + QString::fromLatin1(state->name);
        return text.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
    }
};

std::vector<Scene> allScenes()
{
    std::vector<Scene> scenes;
    for (AppDestination::Destination destination : AppDestination::allCases())
        scenes.push_back({destination});
    for (const ScreenshotState *state : screenshotStates())
        scenes.push_back({state->destination, state});
    return scenes;
}

struct ShownText
{
    QString text;
    QString where; // class and object name, for a failure message
};

// Every item below the window that draws text: Text and Label, TextEdit and
// TextArea, TextInput and TextField, shown or not; popups, menus and
// tooltips live under the window's overlay, so they are included.
void collectTexts(QQuickItem *item, QList<ShownText> *shown, QStringList *notPlain)
{
    const char *type = nullptr;
    if (item->inherits("QQuickText"))
        type = "QQuickText";
    else if (item->inherits("QQuickTextEdit"))
        type = "QQuickTextEdit";
    else if (item->inherits("QQuickTextInput"))
        type = "QQuickTextInput";
    if (type) {
        const QString text = item->property("text").toString();
        const QString where = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(item->metaObject()->className()),
                                                                item->objectName());
        // TextInput has no format: it never reads markup.
        if (qstrcmp(type, "QQuickTextInput") != 0 && item->property("textFormat").toInt() != Qt::PlainText)
            *notPlain << QStringLiteral("%1 in format %2 shows \"%3\"")
                             .arg(where)
                             .arg(item->property("textFormat").toInt())
                             .arg(text.left(60));
        if (!text.isEmpty())
            shown->append({text, where});
    }
    for (QQuickItem *child : item->childItems())
        collectTexts(child, shown, notPlain);
}

class HostileTextTest : public AppWindowTest, public ::testing::WithParamInterface<Scene>
{
protected:
    void TearDown() override
    {
        AppWindowTest::TearDown();
        OwnerAuthenticator::setShared(nullptr);
    }

    // The texts of the store a page may show, by kind of record.
    QMap<QString, QStringList> storedTexts() const
    {
        QMap<QString, QStringList> texts;
        for (Goal *goal : store().fetch<Goal>())
            texts[QStringLiteral("goal")] << goal->title().value_or(QString());
        for (CalendarTask *task : store().fetch<CalendarTask>())
            texts[QStringLiteral("task")] << task->title().value_or(QString());
        for (Achievement *win : store().fetch<Achievement>())
            texts[QStringLiteral("win")] << win->title().value_or(QString());
        for (DailyLog *log : store().fetch<DailyLog>())
            texts[QStringLiteral("journal")] << log->notes().value_or(QString());
        for (LinkItem *link : store().fetch<LinkItem>())
            texts[QStringLiteral("link")] << link->title().value_or(QString());
        for (BankAccount *account : store().fetch<BankAccount>())
            texts[QStringLiteral("account")] << account->name().value_or(QString());
        texts[QStringLiteral("name")] << Settings(*m_defaults).userName();
        return texts;
    }
};

// The kind of record each page is sure to show in its opening state.
QString kindShownOn(AppDestination::Destination destination)
{
    switch (destination) {
    case AppDestination::Dashboard:
    case AppDestination::Goals:
    case AppDestination::Deadlines:
        return QStringLiteral("goal");
    case AppDestination::Achievements:
        return QStringLiteral("win");
    case AppDestination::Journal:
        return QStringLiteral("journal");
    case AppDestination::Expenses:
        return QStringLiteral("account");
    case AppDestination::Calendar:
        return QStringLiteral("task");
    case AppDestination::Links:
        return QStringLiteral("link");
    case AppDestination::Settings:
        return QStringLiteral("name");
    }
    return {};
}

} // namespace

TEST_P(HostileTextTest, TypedTextShowsAsTypedAndNothingReachesTheNetwork)
{
    const Scene scene = GetParam();
    LocalHttpServer server;
    AppStartOptions options;
    options.settings = {{QStringLiteral("financeOnboardingComplete"), true},
                        {QStringLiteral("financeAuthEnabled"), false}};
    // The first-run flow's states draw over the window's first-run overlay.
    if (scene.state && QByteArray(scene.state->name).startsWith("onboarding-"))
        options.settings.insert(QStringLiteral("onboardingComplete"), false);
    prepareApp(options);
    ASSERT_TRUE(DemoData::fillHostile(store(), Clock::now(), server.origin()));
    DemoData::fillHostileSettings(*m_defaults, Clock::now(), server.origin());
    const QMap<QString, QStringList> stored = storedTexts();
    ASSERT_TRUE(stored.value(QStringLiteral("goal")).join(QString()).contains(QLatin1String("<b>")));

    m_state->makeViewModel();
    m_viewModel = m_state->viewModel();
    m_viewModel->selectDestination(scene.destination);
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_window = loadMainWindow(*m_engine);
    ASSERT_TRUE(m_window);
    ASSERT_TRUE(waitFor(QStringLiteral("destinationPage")));
    if (scene.state) {
        QString error;
        ASSERT_TRUE(scene.state->show(*m_window, &error)) << error.toStdString();
    }
    // Two frames drawn: whatever the page loads for its first picture has
    // been asked for. A list builds the rows beyond its edge between frames,
    // and such a row stands in the tree before its properties are set, so the
    // reading waits for the engine to finish them too.
    QSignalSpy frames(m_window, &QQuickWindow::frameSwapped);
    m_window->update();
    const QQmlIncubationController *incubation = m_engine->incubationController();
    ASSERT_TRUE(waitUntil([&] {
        m_window->update();
        return frames.count() >= 2 && (!incubation || incubation->incubatingObjectCount() == 0);
    }));

    QList<ShownText> shown;
    QStringList notPlain;
    collectTexts(m_window->contentItem(), &shown, &notPlain);
    EXPECT_TRUE(notPlain.isEmpty()) << notPlain.join(QLatin1Char('\n')).toStdString();

    // A stored text shows whole, entities, tags, line break and right-to-left
    // script included; at least one of the page's own kind does.
    QStringList seen;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        for (const QString &text : it.value()) {
            if (text.isEmpty())
                continue;
            if (std::any_of(shown.cbegin(), shown.cend(), [&](const ShownText &s) { return s.text.contains(text); }))
                seen << it.key();
        }
    }
    if (!scene.state) {
        EXPECT_TRUE(seen.contains(kindShownOn(scene.destination)))
            << "no " << kindShownOn(scene.destination).toStdString() << " shown as stored; seen: "
            << seen.join(QLatin1Char(',')).toStdString();
    }
    EXPECT_FALSE(seen.isEmpty()) << "no stored text shown as stored";

    EXPECT_EQ(server.connections(), 0) << "the window reached " << server.origin().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryPageAndState, HostileTextTest, ::testing::ValuesIn(allScenes()),
                         [](const ::testing::TestParamInfo<Scene> &info) { return info.param.name(); });
