// Draws the real window on a throw-away store filled with the demo data and
// writes a picture of it. Runs under a virtual X server with OpenGL so blur,
// gradients and shadows come out as on a desktop (see README).

#include "app/AppDestination.h"
#include "app/AppServices.h"
#include "app/AppViewModel.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "theme/AmbientClock.h"
#include "theme/AppFontOption.h"
#include "theme/ControlStyle.h"
#include "theme/ThemeManager.h"
#include "tools/DemoData.h"
#include "tools/ScreenshotStates.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "velmora-screenshot: %s\n", qPrintable(message));
    return 2;
}

} // namespace

namespace {

constexpr qint64 kSettleLimitMs = 15000;

// Whether anything under `object` is still moving towards a rest: a QML
// animation that ends (endless ones, the ambient drift, never settle and do
// not count) or a one-shot QML timer that will start one.
bool motionPending(const QObject *object)
{
    if (object->inherits("QQuickAbstractAnimation")) {
        if (object->property("running").toBool() && object->property("loops").toInt() != -1
            && !object->property("paused").toBool())
            return true;
    } else if (object->inherits("QQmlTimer")) {
        if (object->property("running").toBool() && !object->property("repeat").toBool())
            return true;
    }
    for (const QObject *child : object->children()) {
        if (motionPending(child))
            return true;
    }
    if (const auto *item = qobject_cast<const QQuickItem *>(object)) {
        for (const QQuickItem *child : item->childItems()) {
            if (child->parent() != object && motionPending(child))
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // A private home for the store and settings, before anything reads them.
    QTemporaryDir home;
    if (!home.isValid())
        return fail(QStringLiteral("cannot create a temporary folder"));
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        qputenv("QSG_RHI_BACKEND", "opengl");

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velmora"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a PNG picture of a Velmora window."));
    parser.addHelpOption();
    parser.addOption({{QStringLiteral("d"), QStringLiteral("destination")},
                      QStringLiteral("Destination title (Dashboard, Goals, …, Settings)."),
                      QStringLiteral("title"), QStringLiteral("Dashboard")});
    parser.addOption({QStringLiteral("overlay"), QStringLiteral("none, checkin, onboarding or both."),
                      QStringLiteral("overlay"), QStringLiteral("none")});
    parser.addOption({QStringLiteral("theme"), QStringLiteral("Colour theme, e.g. Midnight."),
                      QStringLiteral("theme"), QStringLiteral("Midnight")});
    parser.addOption({QStringLiteral("custom-base"), QStringLiteral("Base colour of the Custom theme."),
                      QStringLiteral("hex"), QStringLiteral("#4F46E5")});
    parser.addOption({QStringLiteral("font"), QStringLiteral("Font option, e.g. Manrope."),
                      QStringLiteral("font"), QStringLiteral("Manrope")});
    parser.addOption({QStringLiteral("now"), QStringLiteral("The pinned date and time (ISO 8601, local)."),
                      QStringLiteral("when"), QStringLiteral("2026-03-10T10:00:00")});
    parser.addOption({QStringLiteral("size"), QStringLiteral("Window size WxH."),
                      QStringLiteral("size"), QStringLiteral("1200x760")});
    parser.addOption({QStringLiteral("settle"), QStringLiteral("Milliseconds to let animations settle."),
                      QStringLiteral("ms"), QStringLiteral("2500")});
    parser.addOption({QStringLiteral("ambient"),
                      QStringLiteral("Show the endless motion (the backdrop's drift, the rings' breathing) as it "
                                     "stands this many ms after the page was built, so that two pictures can be "
                                     "compared pixel by pixel."),
                      QStringLiteral("ms")});
    parser.addOption({QStringLiteral("empty"), QStringLiteral("Leave the store empty.")});
    parser.addOption({QStringLiteral("hostile"),
                      QStringLiteral("Every typed text in the demo data carries markup; it must show as typed.")});
    parser.addOption({QStringLiteral("goals"),
                      QStringLiteral("Goals page: list or grid, or one of its states (as --state)."),
                      QStringLiteral("state"), QStringLiteral("list")});
    parser.addOption({QStringLiteral("state"),
                      QStringLiteral("A state of the destination's page:") + screenshotStatesHelp(),
                      QStringLiteral("name")});
    parser.addOption({{QStringLiteral("o"), QStringLiteral("out")}, QStringLiteral("The PNG to write."),
                      QStringLiteral("file")});
    parser.process(app);

    if (!parser.isSet(QStringLiteral("out")))
        return fail(QStringLiteral("--out is required"));
    const auto destination = AppDestination::fromTitle(parser.value(QStringLiteral("destination")));
    if (!destination)
        return fail(QStringLiteral("unknown destination %1").arg(parser.value(QStringLiteral("destination"))));
    const QDateTime now = QDateTime::fromString(parser.value(QStringLiteral("now")), Qt::ISODate);
    if (!now.isValid())
        return fail(QStringLiteral("--now is not an ISO date and time"));
    const QStringList size = parser.value(QStringLiteral("size")).split(QLatin1Char('x'));
    if (size.size() != 2)
        return fail(QStringLiteral("--size must look like 1200x760"));
    const QString overlay = parser.value(QStringLiteral("overlay"));

    ScopedClock clock(now);
    UserDefaults::setStandard(std::make_unique<MemoryUserDefaults>());
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setValue(QStringLiteral("selectedTheme"), parser.value(QStringLiteral("theme")));
    defaults.setValue(QStringLiteral("selectedFont"), parser.value(QStringLiteral("font")));
    defaults.setValue(QStringLiteral("customThemeBaseHex"), parser.value(QStringLiteral("custom-base")));
    if (overlay != QLatin1String("onboarding") && overlay != QLatin1String("both"))
        defaults.setValue(QStringLiteral("onboardingComplete"), true);
    if (overlay != QLatin1String("checkin") && overlay != QLatin1String("both"))
        defaults.setValue(QStringLiteral("lastCheckInDate"), now);

    // The finance first-run sheet has states of its own.
    defaults.setValue(QStringLiteral("financeOnboardingComplete"), true);

    const QString goalsState = parser.value(QStringLiteral("goals"));
    defaults.setValue(QStringLiteral("goalsViewMode"), goalsState == QLatin1String("grid"));
    ObjectContext *context = AppServices::viewContext();
    if (!context)
        return fail(QStringLiteral("the store could not be opened"));
    // Nothing listens there: the window may not even try to reach it.
    const QString hostileOrigin = QStringLiteral("http://127.0.0.1:9");
    const bool hostile = parser.isSet(QStringLiteral("hostile"));
    if (!parser.isSet(QStringLiteral("empty"))) {
        const bool filled = hostile ? DemoData::fillHostile(*context, now, hostileOrigin)
                                    : DemoData::fill(*context, now);
        if (!filled)
            return fail(QStringLiteral("the demo data could not be saved"));
        if (hostile)
            DemoData::fillHostileSettings(defaults, now, hostileOrigin);
        else
            DemoData::fillSettings(defaults, now);
    }

    AppViewModel *viewModel = AppViewModel::create(nullptr, nullptr);
    viewModel->selectDestination(*destination);

    QQmlApplicationEngine engine;
    prepareQmlEngine(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/app/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return fail(QStringLiteral("the window could not be built"));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return fail(QStringLiteral("the root is not a window"));
    window->resize(size[0].toInt(), size[1].toInt());

    // Nothing has ticked while the window was built, so every endless motion
    // starts at zero; the clock stands there until the picture is taken.
    AmbientClock *ambient = nullptr;
    bool ambientValid = true;
    const double ambientMs = parser.value(QStringLiteral("ambient")).toDouble(&ambientValid);
    if (parser.isSet(QStringLiteral("ambient"))) {
        if (!ambientValid || ambientMs < 0)
            return fail(QStringLiteral("--ambient is not a number of milliseconds"));
        ambient = engine.singletonInstance<AmbientClock *>(qmlTypeId("Velmora", 1, 0, "AmbientClock"));
        if (!ambient)
            return fail(QStringLiteral("the ambient clock could not be found"));
        ambient->pin(0);
    }

    // The goals page's own option also names its states, as it always has.
    QString stateName = parser.value(QStringLiteral("state"));
    if (stateName.isEmpty() && *destination == AppDestination::Goals && goalsState != QLatin1String("list")
        && goalsState != QLatin1String("grid"))
        stateName = goalsState;
    if (!stateName.isEmpty()) {
        const ScreenshotState *state = findScreenshotState(*destination, stateName);
        if (!state)
            return fail(QStringLiteral("the %1 page has no state %2")
                            .arg(AppDestination::title(*destination), stateName));
        // The page is built with the window; its states are set once it is.
        QCoreApplication::processEvents();
        QString error;
        if (!state->show(*window, &error))
            return fail(QStringLiteral("the %1 page could not show %2: %3")
                            .arg(AppDestination::title(*destination), stateName, error));
    }

    // After the given settle time, wait on until no animation that ends is
    // still running (a ring still filling, a card still rising, a sheet
    // still opening) and no one-shot timer is still to start one, so the
    // picture never catches motion half-way. A page that never settles is
    // taken after a limit all the same.
    int status = 0;
    QElapsedTimer sinceStart;
    sinceStart.start();
    int quietPolls = 0;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        quietPolls = motionPending(window) ? 0 : quietPolls + 1;
        if (quietPolls < 3 && sinceStart.elapsed() < kSettleLimitMs)
            return;
        poll.stop();
        if (ambient)
            ambient->pin(ambientMs);
        const QImage image = window->grabWindow();
        if (image.isNull() || !image.save(parser.value(QStringLiteral("out")), "PNG"))
            status = fail(QStringLiteral("could not write %1").arg(parser.value(QStringLiteral("out"))));
        QCoreApplication::exit(status);
    });
    QTimer::singleShot(parser.value(QStringLiteral("settle")).toInt(), &poll, qOverload<>(&QTimer::start));
    return QGuiApplication::exec();
}
