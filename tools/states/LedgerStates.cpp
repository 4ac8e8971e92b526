/*
 * Lays a ledger view over the window's page area and brings it into the state to be captured.
 * showLedger builds the view from a line of QML and returns its item, or null with the error text
 * set; the other functions turn that into their result or go on to set properties on the item or
 * its view model. Changes to stored data come before the build, changes to the view after it.
 */
#include "model/Bill.h"
#include "model/PersistenceController.h"
#include "platform/store/ObjectContext.h"
#include "tools/ScreenshotStates.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

// The three ledger tabs, each drawn over the finance destination's page area
// as the finance section shows them.
namespace {

QQuickItem *showLedger(QQuickWindow &window, const QString &type, const QString &name, QString *error)
{
    // qmlEngine gives null for an object that was not made in a QML context, which can be so for
    // the content item, so the window itself is asked next.
    QQmlEngine *engine = qmlEngine(window.contentItem());
    if (!engine)
        engine = qmlEngine(&window);
    // Without a destinationPage item the view fills the whole window content instead.
    QQuickItem *area = findScreenshotItem(window.contentItem(), QStringLiteral("destinationPage"));
    if (!area)
        area = window.contentItem();
    if (!engine) {
        *error = QStringLiteral("the window has no QML engine");
        return nullptr;
    }
    // For BillsView this gives BillsView { objectName: "screenshotLedger"; anchors.fill: parent;
    // z: 100 }, so it covers its parent and is drawn over siblings with a lower z.
    const QString source = QStringLiteral("import QtQuick\nimport Velmora\n%1 { objectName: \"%2\"; anchors.fill: parent; z: 100 }\n")
                               .arg(type, name);
    // Qt.createQmlObject is a JavaScript function, so it is reached through a small wrapper.
    // Parent and source go in as arguments, which spares quoting the source, and a QML error
    // thrown inside comes back as an error value from the call.
    QJSValue create = engine->evaluate(QStringLiteral(
        "(function(parent, source) { return Qt.createQmlObject(source, parent, 'screenshot') })"));
    const QJSValue page = create.call({engine->newQObject(area), source});
    // newQObject can leave an object without a QObject parent to the JavaScript garbage collector.
    // The area belongs to the window's scene, so ownership is put back to C++.
    QQmlEngine::setObjectOwnership(area, QQmlEngine::CppOwnership);
    auto *item = qobject_cast<QQuickItem *>(page.toQObject());
    if (page.isError() || !item)
        *error = QStringLiteral("the %1 did not build: ").arg(type) + page.toString();
    return item;
}

} // namespace

bool showLedgerBills(QQuickWindow &window, QString *error)
{
    return showLedger(window, QStringLiteral("BillsView"), QStringLiteral("screenshotLedger"), error);
}

bool showLedgerBillsEmpty(QQuickWindow &window, QString *error)
{
    // The bills are deleted and the context saved before the view is built, so the page starts
    // from a store that has none.
    ObjectContext *context = PersistenceController::shared().viewContext();
    for (Bill *bill : context->fetch<Bill>())
        context->deleteObject(bill);
    context->save();
    return showLedgerBills(window, error);
}

bool showLedgerCommitments(QQuickWindow &window, QString *error)
{
    QQuickItem *page = showLedger(window, QStringLiteral("CommitmentsView"), QStringLiteral("screenshotLedger"), error);
    if (!page)
        return false;
    // The list builds its rows at the next frame, so the group is opened
    // through the page's model, as its heading's button does, once the list
    // has laid out what a person would see before pressing it.
    if (QQuickItem *list = findScreenshotItem(page, QStringLiteral("commitmentsScroller")))
        QMetaObject::invokeMethod(list, "forceLayout");
    auto *model = page->property("viewModel").value<QObject *>();
    // setProperty returns false when the object declares no such property, so this one call both
    // opens the group and detects a model that has none.
    if (!model || !model->setProperty("inactiveExpanded", true)) {
        *error = QStringLiteral("the Commitments page has no inactive group to open");
        return false;
    }
    return true;
}

bool showLedgerInvestments(QQuickWindow &window, QString *error)
{
    return showLedger(window, QStringLiteral("InvestmentsView"), QStringLiteral("screenshotLedger"), error);
}

bool showLedgerInvestmentsMonthly(QQuickWindow &window, QString *error)
{
    QQuickItem *page = showLedger(window, QStringLiteral("InvestmentsView"), QStringLiteral("screenshotLedger"), error);
    if (!page)
        return false;
    // Set once the page is built, so it replaces the tab the view started with.
    page->setProperty("selectedTab", QStringLiteral("monthly"));
    return true;
}
