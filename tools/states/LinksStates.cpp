/*
 * Brings the links page into its form, filter and hover states. Items are found in the window by
 * object name, while links and categories are read from the page's LinksViewModel. Both form
 * states end in openForm, which calls the page's own QML function and then waits for the form;
 * editing first takes a link's identifier from the row model. A false result comes with a text in
 * error.
 */
#include "links/LinksViewModel.h"
#include "tools/ScreenshotStates.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Returns the page item, not its view model, because openForm has to call a QML function on it.
QQuickItem *linksPage(QQuickWindow &window, QString *error)
{
    QQuickItem *page = waitForScreenshotItem(window, QStringLiteral("linksPage"));
    if (!page)
        *error = QStringLiteral("the links page is not shown");
    return page;
}

// Opens the link form for the link (by its store object identifier), or for
// a new one with an empty id.
bool openForm(QQuickWindow &window, const QString &linkId, QString *error)
{
    QQuickItem *page = linksPage(window, error);
    if (!page)
        return false;
    // QML functions take untyped parameters as QVariant and invokeMethod matches argument types,
    // so the string is passed as a QVariant.
    QMetaObject::invokeMethod(page, "openForm", Q_ARG(QVariant, linkId));
    if (!waitForScreenshotItem(window, QStringLiteral("linkForm"))) {
        *error = QStringLiteral("the link form did not open");
        return false;
    }
    return true;
}

// The first link of the list, as the page shows it.
QString firstLinkId(QQuickWindow &window)
{
    auto *vm = qobject_cast<LinksViewModel *>(shownPageViewModel(window));
    if (!vm)
        return {};
    // The model can hold rows of other kinds, which are skipped. With no link row the result is
    // empty, which showLinksEditForm must catch, since openForm takes an empty id as a new link.
    for (const QVariantMap &row : vm->rows()->rows())
        if (row.value(QStringLiteral("kind")).toString() == QLatin1String("link"))
            return row.value(QStringLiteral("objectId")).toString();
    return {};
}

} // namespace

bool showLinksAddForm(QQuickWindow &window, QString *error)
{
    return openForm(window, QString(), error);
}

bool showLinksEditForm(QQuickWindow &window, QString *error)
{
    const QString id = firstLinkId(window);
    if (id.isEmpty()) {
        *error = QStringLiteral("there is no link to edit");
        return false;
    }
    return openForm(window, id, error);
}

bool showLinksFiltered(QQuickWindow &window, QString *error)
{
    auto *vm = qobject_cast<LinksViewModel *>(shownPageViewModel(window));
    // Two are needed because the category at index 1 is selected below.
    if (!vm || vm->categories().size() < 2) {
        *error = QStringLiteral("the links page has fewer than two categories");
        return false;
    }
    vm->selectCategory(vm->categories().at(1));
    return true;
}

// The pointer over the second row, so its buttons show.
bool showLinksHover(QQuickWindow &window, QString *error)
{
    if (!linksPage(window, error))
        return false;
    QQuickItem *list = waitForScreenshotItem(window, QStringLiteral("linksList"));
    QQuickItem *row = nullptr;
    int seen = 0;
    // Goes through the children depth first; it is a std::function so that the lambda can call
    // itself. The counter goes up only for a visible item with the right prefix: a first linkRow_
    // makes seen 1 and is searched inside, a hidden one is not counted, and the next visible one
    // makes seen 2 and is kept.
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        for (QQuickItem *child : item->childItems()) {
            // Once the row is found, this ends the loop at each level of the recursion.
            if (row)
                return;
            if (child->isVisible() && child->objectName().startsWith(QLatin1String("linkRow_")) && ++seen == 2)
                row = child;
            else
                walk(child);
        }
    };
    // The rows come in just after the page's first frame.
    const QDeadlineTimer deadline(3000);
    while (list && !row && !deadline.hasExpired()) {
        // Each pass counts afresh. Otherwise a single row met in two passes would count as 1 and
        // then 2 and be taken for the second.
        seen = 0;
        walk(list);
        if (!row)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!row) {
        *error = QStringLiteral("the links list has fewer than two rows");
        return false;
    }
    // The point is in the row's own coordinates: a row of 500 by 40 is hovered at (300, 20).
    hoverScreenshotItem(window, row, QPointF(row->width() * 0.6, row->height() / 2));
    return true;
}
