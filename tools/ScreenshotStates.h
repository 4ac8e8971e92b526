#pragma once

#include "app/AppDestination.h"

#include <QList>
#include <QPointF>
#include <QString>

class QQuickItem;
class QQuickWindow;

// A page state the screenshot tool can draw (`--state NAME`): a sheet open,
// a tab chosen, a row expanded. Each page keeps its states in a file of its
// own under tools/states/ and lists them in the table of ScreenshotStates.cpp.
struct ScreenshotState
{
    AppDestination::Destination destination;
    const char *name;
    const char *help;
    // Puts the shown page into the state; false (with a reason) when it could
    // not. Runs once the window and its page are built.
    bool (*show)(QQuickWindow &window, QString *error);
};

[[nodiscard]] const ScreenshotState *findScreenshotState(AppDestination::Destination destination,
                                                         const QString &name);
// Every state, in the order of the table.
[[nodiscard]] QList<const ScreenshotState *> screenshotStates();
// "Goals: achieved, editor, …" lines for --help.
[[nodiscard]] QString screenshotStatesHelp();

// Helpers the state files share.
// The first item named `name` in the visual tree below root (pages and
// sheets are visual children, not object children).
[[nodiscard]] QQuickItem *findScreenshotItem(QQuickItem *root, const QString &name);
// The same, turning the event loop until the item appears or the time is up.
[[nodiscard]] QQuickItem *waitForScreenshotItem(QQuickWindow &window, const QString &name, int ms = 3000);
// The view model of the shown page (its `viewModel` property), or null.
[[nodiscard]] QObject *shownPageViewModel(QQuickWindow &window);
// Moves the pointer over `item`, at a point in its own coordinates, as a
// mouse would, so that hover handlers answer.
void hoverScreenshotItem(QQuickWindow &window, QQuickItem *item, QPointF at);
// Presses the button named `name` (emits its clicked signal); false with a
// reason when it is not there.
[[nodiscard]] bool pressScreenshotButton(QQuickWindow &window, const QString &name, QString *error);
// For a state that lasts only moments (a toast, a banner): from now on no
// one-shot timer of the application fires, so nothing that would end the
// state runs before the picture is taken, however long the page settles.
void holdTransientState();
