// The shared host of the page benchmarks and their entry point: writes the
// heavy store, opens it as the application would and runs every benchmark
// linked in.

#include "bench/pages/PageBench.h"

#include "app/LeftPages.h"
#include "bench/store/HeavyStore.h"
#include "model/PersistenceController.h"
#include "platform/UserDefaults.h"
#include "theme/AppFontOption.h"
#include "theme/ControlStyle.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <string>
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
    function showWith(url, properties) { loader.setSource(url, properties) }
    Loader { id: loader; anchors.fill: parent }
}
)";

QUrl g_emptyPage; // an empty Item, written next to the store
PageBench *g_bench = nullptr;

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A build with AddressSanitizer, or a run under valgrind, takes many seconds
// for a frame of a heavy page; VELMORA_BENCH_FRAME_WAIT_S lets such a run
// wait longer before it gives up.
int frameWaitMs()
{
    static const int ms = std::max(5, qEnvironmentVariableIntValue("VELMORA_BENCH_FRAME_WAIT_S")) * 1000;
    return ms;
}

void BM_SwitchToEmptyPage(benchmark::State &state)
{
    PageBench &bench = PageBench::shared();
    const QUrl goals = PageBench::modulePage("goals/GoalsView.qml");
    for (auto _ : state) {
        bench.show(goals);
        bench.nextFrame([] {});
        state.SetIterationTime(bench.nextFrame([&] { bench.show(PageBench::emptyPage()); }) / 1000);
    }
}
BENCHMARK(BM_SwitchToEmptyPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

PageBench::PageBench()
{
    prepareQmlEngine(m_engine);
    QQmlComponent component(&m_engine);
    component.setData(hostQml, QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/pages_bench_host.qml")));
    m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
    if (!m_window)
        qFatal("host window: %s", qPrintable(component.errorString()));
    m_frames = std::make_unique<SwappedFrames>(m_window.get());
    nextFrame([] {});
}

// A frame that does not come within a quarter of a second is asked for again,
// rather than the run breaking off after one that was missed.
void PageBench::waitForFrame(quint64 seen)
{
    if (!m_frames->waitBeyond(seen, frameWaitMs()))
        qFatal("no frame within %d s", frameWaitMs() / 1000);
}

void PageBench::show(const QUrl &url)
{
    leavePage();
    m_window->setProperty("source", url);
}

void PageBench::show(const QUrl &url, const QVariantMap &initialProperties)
{
    leavePage();
    QMetaObject::invokeMethod(m_window.get(), "showWith", Q_ARG(QVariant, url), Q_ARG(QVariant, initialProperties));
}

// The window of the application lets a page go after the next one is on
// screen; so does this one.
void PageBench::leavePage()
{
    LeftPages::releaseAfterNextFrame(m_window->property("page").value<QObject *>(), m_window.get());
}

void PageBench::showEmpty()
{
    nextFrame([this] { show(g_emptyPage); });
    // The page left goes one turn after this frame, as in the application,
    // where no click follows within that turn; let it go here before the
    // next switch is timed, or that switch is charged with its teardown.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void PageBench::timeSwitchingTo(benchmark::State &state, const QUrl &url, const QVariantMap &initialProperties)
{
    for (auto _ : state) {
        showEmpty();
        state.SetIterationTime(nextFrame([&] {
            if (initialProperties.isEmpty())
                show(url);
            else
                show(url, initialProperties);
        }) / 1000);
    }
}

void PageBench::timeLongestFrameAfterSwitchingTo(benchmark::State &state, const QUrl &url, int ms)
{
    for (auto _ : state) {
        showEmpty();
        nextFrame([&] { show(url); });
        // The most the GUI thread worked in one turn of its event loop
        // (making items, running bindings and animations, laying out), in
        // its own processor time: a turn longer than a frame holds the next
        // frame back. The wall time between turns would count the waits on
        // the renderer too, which in a software renderer are most of it.
        qint64 last = threadCpuNs();
        qint64 longest = 0;
        QTimer beat;
        beat.setInterval(0);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const qint64 now = threadCpuNs();
            longest = std::max(longest, now - last);
            last = now;
        });
        beat.start();
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        beat.stop();
        state.SetIterationTime(double(longest) / 1e9);
    }
}

namespace {

QQuickItem *namedBelow(QQuickItem *item, const char *name)
{
    if (item->objectName() == QLatin1String(name))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = namedBelow(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

void PageBench::waitForRowsOf(const char *listName)
{
    QQuickItem *list = namedBelow(m_window->contentItem(), listName);
    if (!list)
        qFatal("the page has no list named %s", listName);
    for (int frame = 0; !list->property("model").value<QObject *>(); ++frame) {
        if (frame == 100)
            qFatal("the rows of %s never came in", listName);
        nextFrame([] {});
    }
}

QObject *PageBench::pageViewModel() const
{
    auto *page = m_window->property("page").value<QObject *>();
    return page ? page->property("viewModel").value<QObject *>() : nullptr;
}

PageBench &PageBench::shared()
{
    return *g_bench;
}

QUrl PageBench::emptyPage()
{
    return g_emptyPage;
}

QUrl PageBench::modulePage(const char *path)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Velmora/") + QLatin1String(path));
}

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
    g_emptyPage = QUrl::fromLocalFile(empty.fileName());

    const QString path = home.path() + QStringLiteral("/heavy.sqlite");
    writeHeavyStore(path);
    PersistenceController::setShared(std::make_unique<PersistenceController>(path));

    PageBench bench;
    g_bench = &bench;
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("heavy_store_scale", std::to_string(heavyStoreScale()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_bench = nullptr;
    return 0;
}
