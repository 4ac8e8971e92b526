#include "bench/startup/PageTour.h"

#include "app/AppDestination.h"
#include "app/AppStartup.h"
#include "app/AppViewModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// A person looking at each page for a moment: long enough for its entrance
// motion, the deferred deletes of the page it replaced and whatever the
// window does once the user stays on a page. This is a benchmark, so a fixed
// pause is what a person's click rhythm looks like.
int settleMs()
{
    const int ms = qEnvironmentVariableIntValue("VELMORA_TOUR_SETTLE_MS");
    return ms > 0 ? ms : 2000;
}

int cycles()
{
    const int n = qEnvironmentVariableIntValue("VELMORA_TOUR_CYCLES");
    return n > 0 ? n : 3;
}

struct Memory
{
    double rssMiB = 0;
    double anonMiB = 0;
    double heapMiB = 0; // what malloc hands out now, freed or not by the OS
};

Memory memoryNow()
{
    if (qEnvironmentVariableIsSet("VELMORA_TOUR_TRIM"))
        malloc_trim(0);
    Memory m;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = status.readAll().split('\n');
        for (const QByteArray &line : lines) {
            const auto kib = [&line] { return line.simplified().split(' ').value(1).toDouble() / 1024; };
            if (line.startsWith("VmRSS:"))
                m.rssMiB = kib();
            else if (line.startsWith("RssAnon:"))
                m.anonMiB = kib();
        }
    }
    const struct mallinfo2 info = mallinfo2();
    m.heapMiB = double(info.uordblks + info.hblkhd) / (1024 * 1024);
    return m;
}

void print(const char *what, const QString &name, const Memory &m)
{
    std::printf("%s %s rss_mib %.1f anon_mib %.1f heap_mib %.1f\n", what, qPrintable(name), m.rssMiB, m.anonMiB,
                m.heapMiB);
    std::fflush(stdout);
}

// Where the memory lies, mapping by mapping, and what each of the heap's
// arenas holds and keeps free, for a closer look: VELMORA_TOUR_SMAPS=<file>
// writes <file><suffix> and <file><suffix>.malloc.
void writeWhereMemoryLies(const QString &suffix)
{
    const QString out = qEnvironmentVariable("VELMORA_TOUR_SMAPS");
    if (out.isEmpty())
        return;
    QFile maps(QStringLiteral("/proc/self/smaps"));
    QFile copy(out + suffix);
    if (maps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
        copy.write(maps.readAll());
    if (FILE *arenas = std::fopen(qPrintable(out + suffix + QStringLiteral(".malloc")), "w")) {
        malloc_info(0, arenas);
        std::fclose(arenas);
    }
}

QQuickItem *findPage(QQuickItem *item)
{
    if (!item)
        return nullptr;
    if (item->objectName() == QLatin1String("destinationPage"))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findPage(child))
            return found;
    }
    return nullptr;
}

// The tour is a list of steps, each run from the application's own event
// loop a pause after the one before: a nested loop would hold back the
// deferred deletes that free a page once it is left, and so measure a
// window that never lets a page go.
class Tour
{
public:
    explicit Tour(QQuickWindow *window)
        : m_window(window)
    {
        QList<AppDestination::Destination> pages = AppDestination::allCases();
        // VELMORA_TOUR_PAGES=Settings,Goals: only these (and the dashboard).
        if (const QString only = qEnvironmentVariable("VELMORA_TOUR_PAGES"); !only.isEmpty())
            pages.removeIf([&only](AppDestination::Destination d) {
                return d != AppDestination::Dashboard && !only.split(QLatin1Char(',')).contains(AppDestination::title(d));
            });
        // The store's read-ahead and the dashboard's entrance end first.
        pause(3 * settleMs());
        then([this] {
            print("start", QStringLiteral("Dashboard"), memoryNow());
            // Whether the figures below are those of a window in use: a
            // display without a window manager may never give it the keyboard.
            std::printf("window-active %d\n", m_window->isActive() ? 1 : 0);
        });

        // Every page in turn, back to the dashboard after each round.
        for (int round = 1; round <= cycles(); ++round) {
            for (AppDestination::Destination d : pages) {
                if (d == AppDestination::Dashboard)
                    continue;
                show(d);
                then([d] { print("visit", AppDestination::title(d), memoryNow()); });
            }
            show(AppDestination::Dashboard);
            then([round] {
                print("every-page", QString::number(round), memoryNow());
                // Beside the rested window's below: the difference is what
                // the memory relief gives back.
                if (round == cycles())
                    writeWhereMemoryLies(QStringLiteral(".in-use"));
            });
        }

        // What each page keeps once left: the dashboard before and after two
        // visits to it.
        for (AppDestination::Destination d : pages) {
            if (d == AppDestination::Dashboard)
                continue;
            then([this] { m_before = memoryNow(); });
            for (int visit = 0; visit < 2; ++visit) {
                show(d);
                show(AppDestination::Dashboard);
            }
            then([this, d] {
                const Memory after = memoryNow();
                std::printf("kept %s rss_mib %+.1f anon_mib %+.1f heap_mib %+.1f\n",
                            qPrintable(AppDestination::title(d)), after.rssMiB - m_before.rssMiB,
                            after.anonMiB - m_before.anonMiB, after.heapMiB - m_before.heapMiB);
                std::fflush(stdout);
            });
        }
        then([] { print("end", QStringLiteral("Dashboard"), memoryNow()); });

        // Then the window left alone on the dashboard, as when the user works
        // in another program: another program's window takes the keyboard,
        // and the memory relief has its time to act. It must be another
        // program's: a window of the tour's own would keep the application
        // active, and its endless motion would draw the dashboard again, and
        // make again what the relief gave back, on every tick.
        const int restedAfterMs = PageMemoryRelief::Timings().restMs + settleMs();
        then([this, restedAfterMs] {
            m_elsewhere.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/startup_focus_thief"));
            m_elsewhere.setArguments({QString::number(restedAfterMs / 1000 + 5)});
            m_elsewhere.start();
            if (!m_elsewhere.waitForStarted())
                std::printf("focus-thief-failed %s\n", qPrintable(m_elsewhere.errorString()));
        });
        pause(restedAfterMs);
        then([this] {
            std::printf("window-active %d\n", m_window->isActive() ? 1 : 0);
            const bool appActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
            std::printf("application-active %d\n", appActive ? 1 : 0);
            print("rested", QStringLiteral("Dashboard"), memoryNow());
            writeWhereMemoryLies(QString());
            m_elsewhere.kill();
            m_elsewhere.waitForFinished(1000);
            std::_Exit(0); // as the probe does: tearing the store down is no part of it
        });
    }

    void run()
    {
        if (m_next >= m_steps.size())
            return;
        const Step &step = m_steps[m_next++];
        QTimer::singleShot(step.pauseBefore, m_window, [this, &step] {
            step.action();
            run();
        });
    }

private:
    struct Step
    {
        int pauseBefore = 0;
        std::function<void()> action;
    };

    void then(std::function<void()> action) { m_steps.push_back({0, std::move(action)}); }
    void pause(int ms) { m_steps.push_back({ms, [] {}}); }

    // Shows a page and waits for it to settle; the finance section opens on
    // its first tab, and a user reaches the others by its tab bar.
    void show(AppDestination::Destination destination)
    {
        then([destination] { AppViewModel::instance()->selectDestination(destination); });
        pause(settleMs());
        if (destination != AppDestination::Expenses)
            return;
        for (int tab : {1, 2, 3, 4, 0}) {
            then([this, tab] {
                QQuickItem *page = findPage(m_window->contentItem());
                if (QObject *finance = page ? page->property("item").value<QObject *>() : nullptr)
                    finance->setProperty("selectedTab", tab);
            });
            pause(settleMs());
        }
    }

    QQuickWindow *m_window;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    Memory m_before;
    QProcess m_elsewhere;
};

} // namespace

void PageTour::startAfterFirstFrame(QQuickWindow *window)
{
    if (!window)
        std::_Exit(1);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window] { (new Tour(window))->run(); },
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}
