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
// scene graph, and the heap it freed stays with the process. Once the user
// has stayed on a page for a moment (a quick run through the sidebar
// releases once, at its end), the window releases its cached graphics and
// the freed heap is handed back to the system. Nothing shown changes.
class PageMemoryRelief : public QObject
{
    Q_OBJECT
public:
    static constexpr int kQuietMs = 1500;

    PageMemoryRelief(QQuickWindow *window, AppViewModel *viewModel, int quietMs = kQuietMs);

    // Releases now; the timer calls it.
    void release();

signals:
    void released();

private:
    QPointer<QQuickWindow> m_window;
    QTimer m_quiet;
};
