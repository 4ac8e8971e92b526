// How long the goals page takes to show on a heavy user's store, and how long
// one search keystroke takes to reach the screen, each against switching to
// an empty page in the same window. Times run from the change to the next
// frame on screen.

#include "bench/store/HeavyStore.h"
#include "goals/GoalsViewModel.h"
#include "model/PersistenceController.h"
#include "platform/UserDefaults.h"
#include "theme/AppFontOption.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {

const char *hostQml = R"(
import QtQuick
import QtQuick.Window
Window {
    width: 1200; height: 760; visible: true; color: "#0B0B14"
    property alias source: loader.source
    property alias page: loader.item
    Loader { id: loader; anchors.fill: parent }
}
)";

QUrl emptyPage; // an empty Item, written next to the store
const QUrl goalsPage(QStringLiteral("qrc:/qt/qml/Velmora/goals/GoalsView.qml"));

struct Host
{
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;

    Host()
    {
        registerApplicationFonts();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(hostQml, QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/pages_bench_host.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window)
            qFatal("host window: %s", qPrintable(component.errorString()));
        nextFrame([] {});
    }

    // Runs change and returns the milliseconds until the next frame is shown.
    template<class F>
    double nextFrame(F &&change)
    {
        QSignalSpy frames(window.get(), &QQuickWindow::frameSwapped);
        QElapsedTimer timer;
        timer.start();
        change();
        window->update();
        if (!frames.wait(5000))
            qFatal("no frame within 5 s");
        return timer.nsecsElapsed() / 1e6;
    }

    void show(const QUrl &url)
    {
        window->setProperty("source", url);
    }

    GoalsViewModel *goals() const
    {
        auto *page = window->property("page").value<QObject *>();
        return page ? page->property("viewModel").value<GoalsViewModel *>() : nullptr;
    }
};

Host *g_host = nullptr;

void BM_SwitchToEmptyPage(benchmark::State &state)
{
    for (auto _ : state) {
        g_host->show(goalsPage);
        g_host->nextFrame([] {});
        state.SetIterationTime(g_host->nextFrame([] { g_host->show(emptyPage); }) / 1000);
    }
}
BENCHMARK(BM_SwitchToEmptyPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SwitchToGoalsPage(benchmark::State &state)
{
    for (auto _ : state) {
        g_host->show(emptyPage);
        g_host->nextFrame([] {});
        state.SetIterationTime(g_host->nextFrame([] { g_host->show(goalsPage); }) / 1000);
    }
}
BENCHMARK(BM_SwitchToGoalsPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void searchKeystroke(benchmark::State &state, bool grid)
{
    UserDefaults::standard().setValue(GoalsViewModel::viewModeKey, grid);
    g_host->show(emptyPage);
    g_host->nextFrame([] {});
    g_host->nextFrame([] { g_host->show(goalsPage); });
    GoalsViewModel *vm = g_host->goals();
    if (!vm)
        qFatal("the goals page has no view model");
    // Typing "number 12" one letter at a time, then erasing it again.
    const QString word = QStringLiteral("number 12");
    int position = 0;
    bool typing = true;
    for (auto _ : state) {
        position += typing ? 1 : -1;
        const QString text = word.left(position);
        state.SetIterationTime(g_host->nextFrame([&] { vm->setSearchText(text); }) / 1000);
        if (position == word.size())
            typing = false;
        else if (position == 0)
            typing = true;
    }
    UserDefaults::standard().setValue(GoalsViewModel::viewModeKey, false);
}
void BM_SearchKeystrokeList(benchmark::State &state) { searchKeystroke(state, false); }
void BM_SearchKeystrokeGrid(benchmark::State &state) { searchKeystroke(state, true); }
BENCHMARK(BM_SearchKeystrokeList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(24);
BENCHMARK(BM_SearchKeystrokeGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(24);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        qputenv("QSG_RHI_BACKEND", "opengl");
    QGuiApplication app(argc, argv);
    UserDefaults::setStandard(std::make_unique<MemoryUserDefaults>());

    QFile empty(home.path() + QStringLiteral("/EmptyPage.qml"));
    if (!empty.open(QIODevice::WriteOnly) || empty.write("import QtQuick\nItem {}\n") < 0)
        qFatal("cannot write the empty page");
    empty.close();
    emptyPage = QUrl::fromLocalFile(empty.fileName());

    const QString path = home.path() + QStringLiteral("/heavy.sqlite");
    writeHeavyStore(path);
    PersistenceController::setShared(std::make_unique<PersistenceController>(path));

    Host host;
    g_host = &host;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_host = nullptr;
    return 0;
}
