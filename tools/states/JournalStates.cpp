// States of the journal page.

#include "progress/DailyLogViewModel.h"
#include "tools/ScreenshotStates.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Null comes back when the shown page has another view model or none, and error is filled then, so
// callers need only pass the failure on.
DailyLogViewModel *journalPage(QQuickWindow &window, QString *error)
{
    auto *journal = qobject_cast<DailyLogViewModel *>(shownPageViewModel(window));
    if (!journal)
        *error = QStringLiteral("the journal is not shown");
    return journal;
}

} // namespace

bool showJournalExpanded(QQuickWindow &window, QString *error)
{
    if (!journalPage(window, error))
        return false;
    QQuickItem *entry = waitForScreenshotItem(window, QStringLiteral("journalEntry_0"));
    if (!entry) {
        *error = QStringLiteral("the selected day has no entry");
        return false;
    }
    // The entry is known here only as a QQuickItem, so its QML property is set by name.
    entry->setProperty("isExpanded", true);
    return true;
}

bool showJournalEmptyDay(QQuickWindow &window, QString *error)
{
    DailyLogViewModel *journal = journalPage(window, error);
    if (journal)
        journal->selectDay(20);
    // The pointer turns into the result: null gives false, with the error text already set by
    // journalPage.
    return journal;
}

bool showJournalLogSheet(QQuickWindow &window, QString *error)
{
    // The button is pressed only after the journal is found, so error tells which of the two steps
    // failed.
    return journalPage(window, error) && pressScreenshotButton(window, QStringLiteral("logProgressButton"), error);
}
