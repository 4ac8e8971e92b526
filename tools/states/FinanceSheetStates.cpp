/*
 * Opens the finance entry sheets in a popup made at run time, either empty or with sample
 * contents. Records are fetched from the shared context and turned by FormChoices into values QML
 * can take; openSheet passes these to the sheet as properties and hands back its C++ form object.
 * Filled states then set fields on that open form, or pass an existing record as `editing`.
 * Functions that return the form pointer report success by its conversion to bool.
 */
#include "finance/forms/BankAccountForm.h"
#include "finance/forms/BillForm.h"
#include "finance/forms/CreditCardForm.h"
#include "finance/forms/ExpenseForm.h"
#include "finance/forms/FormChoices.h"
#include "finance/forms/IncomeForm.h"
#include "finance/forms/InvestmentForm.h"
#include "finance/forms/SubscriptionForm.h"
#include "model/BankAccount.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Goal.h"
#include "model/Income.h"
#include "model/PersistenceController.h"
#include "platform/store/ObjectContext.h"
#include "tools/ScreenshotStates.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

// The entry sheets, each opened over the finance page as a finance page
// opens it, from the records of the demo set.
namespace {

// Dereferences the shared view context unchecked, so it must exist before any sheet state runs.
ObjectContext &context()
{
    return *PersistenceController::shared().viewContext();
}

QVariantList demoCards()
{
    return FormChoices::cards(context().fetch<CreditCard>());
}

QVariantList demoAccounts()
{
    return FormChoices::bankAccounts(context().fetch<BankAccount>());
}

// Offers the goals that need money and are not archived. They are sorted by title, so the choices
// do not follow the fetch order. A goal without a title sorts as an empty string, ahead of the
// others, and the comparison is case-sensitive, with "Zoo" before "apple".
QVariantList demoMoneyGoals()
{
    QList<Goal *> goals;
    for (Goal *goal : context().fetch<Goal>())
        if (goal->needsMoney() && !goal->isArchived())
            goals.append(goal);
    std::sort(goals.begin(), goals.end(),
              [](const Goal *a, const Goal *b) { return a->title().value_or(QString()) < b->title().value_or(QString()); });
    return FormChoices::moneyGoals(goals);
}

// Opens `sheetType` in an entry-sheet popup over the window with the given
// properties and returns the sheet's form.
QObject *openSheet(QQuickWindow &window, const QString &sheetType, const QVariantMap &properties, QString *error)
{
    // The content item may have no QML context of its own, in which case the window is asked for
    // its engine.
    QQmlEngine *engine = qmlEngine(window.contentItem());
    if (!engine)
        engine = qmlEngine(&window);
    if (!engine) {
        *error = QStringLiteral("the window has no QML engine");
        return nullptr;
    }
    // Writes one binding for each property; the key creditCards becomes "creditCards:
    // screenshotProperties.creditCards". The values themselves never enter the source text, so
    // they need no quoting, but each key must be a property the sheet declares or the QML fails to
    // compile.
    QString assignments;
    for (auto it = properties.begin(); it != properties.end(); ++it)
        assignments += QStringLiteral("%1: screenshotProperties.%1\n").arg(it.key());
    // Both arguments go to a single arg() call, which fills %1 and %2 in one pass, so a percent
    // sign in the assignments is not taken for a placeholder. The object names given here are what
    // the lookup below relies on.
    const QString source = QStringLiteral(
        "import QtQuick\nimport Velmora\n"
        "EntrySheetPopup { objectName: \"screenshotSheetPopup\"\n"
        "  property var screenshotProperties: ({})\n"
        "  sheet: Component { %1 { objectName: \"screenshotSheet\"\n%2 } } }\n").arg(sheetType, assignments);
    // The popup starts with an empty screenshotProperties, since createQmlObject takes no values.
    // Assigning the real ones triggers the bindings again, and that happens before open() so the
    // sheet is shown with its data.
    QJSValue create = engine->evaluate(QStringLiteral(
        "(function(parent, source, props) { const p = Qt.createQmlObject(source, parent, 'screenshot');"
        " p.screenshotProperties = props; p.open(); return p })"));
    // createQmlObject throws when the source does not compile; the exception comes back as an
    // error value, whose text goes into the message.
    const QJSValue popup = create.call({engine->newQObject(window.contentItem()), source, engine->toScriptValue(properties)});
    if (popup.isError() || !popup.toQObject()) {
        *error = QStringLiteral("the sheet did not open: ") + popup.toString();
        return nullptr;
    }
    // Wrapping an object with newQObject can hand its ownership to the JavaScript engine. This
    // keeps the garbage collector from deleting the window's content item.
    QQmlEngine::setObjectOwnership(window.contentItem(), QQmlEngine::CppOwnership);
    QQuickItem *sheet = waitForScreenshotItem(window, QStringLiteral("screenshotSheet"));
    QObject *form = sheet ? sheet->property("form").value<QObject *>() : nullptr;
    if (!form)
        *error = QStringLiteral("the %1 did not open").arg(sheetType);
    return form;
}

// Opens the sheet and casts its form to the expected class. `Form` has to match the class behind
// the sheet's `form` property, as the cast gives null for any other.
template<typename Form>
Form *open(QQuickWindow &window, const char *sheetType, const QVariantMap &properties, QString *error)
{
    return qobject_cast<Form *>(openSheet(window, QString::fromLatin1(sheetType), properties, error));
}

// The keys are property names of AddExpenseSheet. The three expense states share this map, and the
// edit state adds its own entries to a copy.
QVariantMap expenseChoices()
{
    return {{QStringLiteral("creditCards"), demoCards()},
            {QStringLiteral("bankAccounts"), demoAccounts()},
            {QStringLiteral("moneyGoals"), demoMoneyGoals()},
            {QStringLiteral("presetExpenseType"), QStringLiteral("dynamic")}};
}

} // namespace

bool showFinanceExpenseSheet(QQuickWindow &window, QString *error)
{
    return open<ExpenseForm>(window, "AddExpenseSheet", expenseChoices(), error);
}

bool showFinanceExpenseSheetFilled(QQuickWindow &window, QString *error)
{
    auto *form = open<ExpenseForm>(window, "AddExpenseSheet", expenseChoices(), error);
    if (!form)
        return false;
    const QVariantList goals = form->goalItems();
    // Picks the second goal item, at index 1. With one item or none, a title is typed in instead,
    // so the sheet is filled either way.
    if (goals.size() > 1)
        form->setSelectedGoalId(goals[1].toMap().value(QStringLiteral("value")).toString());
    else
        form->setTitle(QStringLiteral("Weekly groceries"));
    form->setAmountText(QStringLiteral("250"));
    form->setPaymentMethod(QStringLiteral("creditCard"));
    form->setCategory(QStringLiteral("Food"));
    form->setNotes(QStringLiteral("Farmers market"));
    return true;
}

bool showFinanceExpenseSheetEdit(QQuickWindow &window, QString *error)
{
    QVariantMap properties = expenseChoices();
    const QList<Expense *> expenses = context().fetch<Expense>();
    // Checked before the sheet is opened, because first() below needs an expense to exist.
    if (expenses.isEmpty()) {
        *error = QStringLiteral("the demo set has no expense");
        return false;
    }
    properties.insert(QStringLiteral("editing"), FormChoices::expense(*expenses.first()));
    // The type picker is hidden for an expense of type "fixed" and stays for the others.
    properties.insert(QStringLiteral("hideTypePicker"), expenses.first()->expenseType() == QStringLiteral("fixed"));
    return open<ExpenseForm>(window, "AddExpenseSheet", properties, error);
}

bool showFinanceIncomeSheet(QQuickWindow &window, QString *error)
{
    return open<IncomeForm>(window, "AddIncomeSheet", {}, error);
}

// Gets its contents by editing the first stored income rather than by setting fields, so what it
// shows follows the demo data.
bool showFinanceIncomeSheetFilled(QQuickWindow &window, QString *error)
{
    const QList<Income *> incomes = context().fetch<Income>();
    if (incomes.isEmpty()) {
        *error = QStringLiteral("the demo set has no income");
        return false;
    }
    return open<IncomeForm>(window, "AddIncomeSheet", {{QStringLiteral("editing"), FormChoices::income(*incomes.first())}},
                            error);
}

bool showFinanceBankAccountSheet(QQuickWindow &window, QString *error)
{
    return open<BankAccountForm>(window, "AddBankAccountSheet", {}, error);
}

// Like the filled income sheet, this edits a stored record, the first bank account, and fails
// before opening anything when there is none.
bool showFinanceBankAccountSheetFilled(QQuickWindow &window, QString *error)
{
    const QList<BankAccount *> accounts = context().fetch<BankAccount>();
    if (accounts.isEmpty()) {
        *error = QStringLiteral("the demo set has no bank account");
        return false;
    }
    return open<BankAccountForm>(window, "AddBankAccountSheet",
                                 {{QStringLiteral("editing"), FormChoices::bankAccount(*accounts.first())}}, error);
}

bool showFinanceCardSheet(QQuickWindow &window, QString *error)
{
    return open<CreditCardForm>(window, "AddCreditCardSheet", {}, error);
}

bool showFinanceCardSheetFilled(QQuickWindow &window, QString *error)
{
    auto *form = open<CreditCardForm>(window, "AddCreditCardSheet", {}, error);
    // The fields are set once the sheet is open, so they replace whatever the form started with;
    // without a form they are skipped and the null pointer returns false.
    if (form) {
        form->setCardName(QStringLiteral("Cashback Platinum"));
        form->setStatementCloseDay(18);
        form->setPaymentDueDay(8);
    }
    return form;
}

bool showFinanceBillSheet(QQuickWindow &window, QString *error)
{
    return open<BillForm>(window, "AddBillSheet", {{QStringLiteral("creditCards"), demoCards()}}, error);
}

// The cards are handed over at opening, so the choice is already there when the payment method is
// set on the form.
bool showFinanceBillSheetFilled(QQuickWindow &window, QString *error)
{
    auto *form = open<BillForm>(window, "AddBillSheet", {{QStringLiteral("creditCards"), demoCards()}}, error);
    if (form) {
        form->setName(QStringLiteral("Broadband"));
        form->setAmountText(QStringLiteral("49.99"));
        form->setDueDay(12);
        form->setCategory(QStringLiteral("Internet"));
        form->setPaymentMethod(QStringLiteral("credit card"));
        form->setNotes(QStringLiteral("Fibre 500"));
    }
    return form;
}

bool showFinanceSubscriptionSheet(QQuickWindow &window, QString *error)
{
    return open<SubscriptionForm>(window, "AddSubscriptionSheet", {{QStringLiteral("creditCards"), demoCards()}}, error);
}

bool showFinanceSubscriptionSheetFilled(QQuickWindow &window, QString *error)
{
    auto *form = open<SubscriptionForm>(window, "AddSubscriptionSheet", {{QStringLiteral("creditCards"), demoCards()}},
                                        error);
    if (form) {
        form->setName(QStringLiteral("Video streaming"));
        form->setPriceText(QStringLiteral("15.49"));
        form->setBillingCycle(QStringLiteral("quarterly"));
        form->setPaymentMethod(QStringLiteral("creditCard"));
        const QVariantList cards = form->cardItems();
        // Takes the second card item if there is one; otherwise the form keeps the selection it
        // has.
        if (cards.size() > 1)
            form->setSelectedCardId(cards[1].toMap().value(QStringLiteral("value")).toString());
    }
    return form;
}

bool showFinanceInvestmentSheet(QQuickWindow &window, QString *error)
{
    return open<InvestmentForm>(window, "AddInvestmentSheet", {}, error);
}

bool showFinanceInvestmentSheetFilled(QQuickWindow &window, QString *error)
{
    auto *form = open<InvestmentForm>(window, "AddInvestmentSheet", {}, error);
    if (form) {
        form->setSelectedType(QStringLiteral("fixedDeposit"));
        form->setName(QStringLiteral("Bank FD 2027"));
        // Amounts and the rate are given as plain text, without currency or percent signs, while
        // the maturity date is a switch of its own.
        form->setInvestedAmount(QStringLiteral("100000"));
        form->setCurrentPrice(QStringLiteral("104500"));
        form->setInterestRate(QStringLiteral("7.1"));
        form->setShowMaturityDate(true);
        form->setNotes(QStringLiteral("Auto-renew off"));
    }
    return form;
}
