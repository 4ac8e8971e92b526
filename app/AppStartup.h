#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class AppViewModel;
class QQmlComponent;
class QQmlEngine;
class QQuickWindow;
struct StoreNotice;

// The process's start-up, in its fixed order: the store first (a store that
// cannot be opened stops the process before any window exists), then
// analytics and "app_open". The window's root, and with it the one
// AppViewModel, is built only after that.
class AppStartup
{
public:
    // False, with the reason, when no store could be opened.
    [[nodiscard]] static bool openServices(QString *error);

    // The work that follows the first showing of the root: the one-time wipe,
    // notification permission and deadline reminders.
    static void performStartupTasks();

    // The small window that says why start-up stopped; closing it ends the
    // event loop. Null when it could not be built.
    static QQuickWindow *createStartupFailureWindow(QQmlEngine &engine, const StoreNotice &notice);

    // Once the window has drawn its first frame, reads what the store keeps
    // for its first use behind it, so the first visit to the pages that need
    // it does not wait for the reading.
    static void readAheadAfterFirstFrame(QQuickWindow *window);
    // The same reading, now.
    static void readAhead();

    // A moment after the window's first frame, prepares the settings page
    // (prepareSettingsPage), so that its first visit costs about what a later
    // one does.
    static void prepareSettingsOnceSettled(QQuickWindow *window);
    static constexpr int kSettleMs = 1000;
    // Compiles the settings page's types on the engine's loading thread,
    // kept with the window, and paints its font samples on a thread of their
    // own, so the first visit neither waits for the loading nor makes a font
    // engine for each of the thirteen faces on the window's thread. Returns
    // the page's component, still loading.
    static QQmlComponent *prepareSettingsPage(QQuickWindow *window);

    // A later start asked for the window: show it in front, restored.
    static void bringToFront(QQuickWindow *window);
};

// A page left behind is destroyed, but what it drew stays cached in the
// scene graph, the compiled shader programs above all (15 to 30 MB on a heavy
// store), and the heap it freed stays with the process. Giving either back
// costs the next page switch: the programs are made again, the heap's pages
// fault back in, each several milliseconds under a software rasteriser. So a
// user moving between pages keeps both, and a window left alone shrinks:
// - The cached graphics and then the freed heap go once the window is not in
//   use (another window has the keyboard, or it is hidden or minimised) for
//   longer than a glance away (restMs), or once the user has stayed on one
//   page for longer than a page is read before moving on (longStayMs): then
//   one switch pays, among many seconds of reading, for memory a long stay
//   would otherwise hold.
// - Once per stay or rest: coming back to the window releases nothing more
//   until the next long stay or the next time it is left.
// Nothing shown changes. The graphics layer only frees the programs as it
// starts a frame, so the window draws one as it lets them go: a window left
// alone draws none, and the first frame on the user's return, often the
// switch they came back for, would free them all and make again what the
// page on screen draws. The heap is trimmed before that frame: trimmed after
// it, the programs' heap would go back too (some 7 MB on a heavy store), but
// the next switch would fault it in again, 3 to 5 ms more.
// Neither half is cheap to keep: each costs the switch after a release about
// as much as the other, and keeping either leaves 8 to 15 MB more with a
// window left alone. The programs a page needs are mostly the scene graph's
// own few, shared by every page, so there is little of ours to merge; most
// of the heap that faults back is the render thread's, which drew before.
class PageMemoryRelief : public QObject
{
    Q_OBJECT
public:
    struct Timings
    {
        int longStayMs = 30000;
        int restMs = 3000;
    };

    // Follows the window's state from here on; a window not yet active
    // counts as left alone once restMs pass without it becoming so.
    PageMemoryRelief(QQuickWindow *window, AppViewModel *viewModel, Timings timings);
    PageMemoryRelief(QQuickWindow *window, AppViewModel *viewModel);

    // What the view model's and the window's signals call; public so that a
    // test steps through them without a window manager or a wait.
    void pageSwitched();
    void setWindowInUse(bool inUse);
    [[nodiscard]] bool windowInUse() const { return m_inUse; }

    // Releases the window's cached graphics, then hands the freed heap back.
    void release();

signals:
    void heapTrimmed();
    void released();

private:
    void followWindow();
    // Hands the freed heap back, off this thread.
    void trimHeap();

    QPointer<QQuickWindow> m_window;
    QTimer m_longStay;
    QTimer m_rest;
    bool m_inUse = true;
    bool m_stayInterrupted = false;
};
