#pragma once

#include <QString>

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

    // A later start asked for the window: show it in front, restored.
    static void bringToFront(QQuickWindow *window);
};
