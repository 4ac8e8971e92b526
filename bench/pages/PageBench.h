#pragma once

#include "bench/pages/SwappedFrames.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QElapsedTimer>
#include <QUrl>
#include <QVariantMap>

#include <memory>

// One window shared by every page benchmark, on a heavy user's store. Each
// page keeps its benchmarks in a file of its own (GoalsPageBenchmark.cpp, …)
// and times them from a change to the next frame on screen, against
// BM_SwitchToEmptyPage in the same run. VELMORA_HEAVY_SCALE=4 runs them on
// four times the records.
namespace benchmark {
class State;
}

class PageBench
{
public:
    PageBench();

    // Runs change and returns the milliseconds until the next frame is shown.
    template<class F>
    double nextFrame(F &&change)
    {
        QElapsedTimer timer;
        timer.start();
        change();
        const quint64 seen = m_frames->count();
        m_window->update();
        waitForFrame(seen);
        return timer.nsecsElapsed() / 1e6;
    }

    // Loads a page (a qrc URL of the module) into the window.
    void show(const QUrl &url);
    // Loads a page with the properties it is opened with (a goal's page
    // takes the goal).
    void show(const QUrl &url, const QVariantMap &initialProperties);
    // Shows the empty page and waits for its frame.
    void showEmpty();
    // Times, in every iteration of state, switching from the empty page to
    // url until its first frame is shown.
    void timeSwitchingTo(benchmark::State &state, const QUrl &url, const QVariantMap &initialProperties = {});
    // Times, in every iteration of state, the longest turn of the GUI
    // thread in the first `ms` after the page at url is first shown
    // (switched to from the empty page): what the page makes after its
    // first frame, while its entrance motion runs, must not hold a frame
    // back either.
    void timeLongestFrameAfterSwitchingTo(benchmark::State &state, const QUrl &url, int ms = 1000);
    // Asks for frames until the list of that name in the loaded page has its
    // model: a page that makes its rows after its first frame hands the list
    // its model then, and an action on the page is timed once they are in.
    void waitForRowsOf(const char *listName);
    // The loaded page's `viewModel`, or null.
    [[nodiscard]] QObject *pageViewModel() const;
    [[nodiscard]] QQuickWindow *window() const { return m_window.get(); }

    [[nodiscard]] static PageBench &shared();
    [[nodiscard]] static QUrl emptyPage();
    // A page of the QML module by its path, e.g. "goals/GoalsView.qml".
    [[nodiscard]] static QUrl modulePage(const char *path);

private:
    void waitForFrame(quint64 seen);
    void leavePage();

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<SwappedFrames> m_frames;
};
