/*
 * Turns the stored bills into display rows for one month and writes edits back to the store. Store
 * signals, a new currency, a new month and edits all end in rebuildRows(), which fills the row
 * model from m_bills, m_creditCards, m_currentMonth and m_currencyCode and then emits changed().
 * Edits keep one order: change the objects in the context, save, then refetch or rebuild. The
 * context is not owned and is held through a QPointer, so it can become null; the methods then
 * give empty lists or false, or do nothing.
 */
#include "finance/ledgers/BillsViewModel.h"

#include "finance/forms/FormChoices.h"
#include "finance/ledgers/LedgerRules.h"
#include "model/Bill.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/PersistenceController.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/Formatting.h"
#include "platform/UserDefaults.h"
#include "platform/store/ObjectContext.h"

#include <algorithm>

BillsViewModel::BillsViewModel(QObject *parent)
    : BillsViewModel(PersistenceController::shared().viewContext(), parent)
{
}

BillsViewModel::BillsViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_rows(new KeyedRowsModel({"key", "name", "category", "icon", "dueText", "methodText", "methodIsCard",
                                 "amountText", "isPaid"},
                                this))
    , m_currentMonth(ledger::startOfCurrentMonth())
    , m_currencyCode(ledger::currencyCode())
{
    if (m_context) {
        // Passing `this` as the receiver ends the connection when the view model is destroyed, so
        // the lambda cannot run on a dead object.
        connect(m_context, &ObjectContext::objectsDidChange, this, [this](const ObjectChanges &changes) {
            // Bills are tested first because fetchBills() itself ends in rebuildRows(); a change
            // that touches both bills and expenses therefore rebuilds once, not twice.
            if (changes.touches<Bill>())
                fetchBills();
            else if (changes.touches<Expense>() || changes.touches<CreditCard>())
                rebuildRows();
        });
    }
    connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString &key) {
        if (key == SettingsKeys::financeCurrencyCode) {
            // The code is kept in a member, so it has to be read again before the rows and the
            // total are formatted with it.
            m_currencyCode = ledger::currencyCode();
            rebuildRows();
        }
    });
    // The cards first, as the bills' rows name their cards; the rows are
    // made once, with the bills.
    m_creditCards = m_context ? ledger::fetchCreditCards(*m_context) : QList<CreditCard *>();
    fetchBills();
}

void BillsViewModel::setCurrentMonth(const QDateTime &month)
{
    // Any date within a month is reduced to that month's start, so two dates in the same month
    // compare equal and the second causes no signal or rebuild.
    const QDateTime first = ledger::monthStart(month);
    if (!first.isValid() || first == m_currentMonth)
        return;
    m_currentMonth = first;
    emit currentMonthChanged();
    // The bills stay the same from month to month; only their paid state depends on the month, so
    // no refetch is needed.
    rebuildRows();
}

QString BillsViewModel::monthTitle() const
{
    return Formatting::date(m_currentMonth, QStringLiteral("MMMM yyyy"));
}

QString BillsViewModel::totalText() const
{
    return ledger::moneyText(totalMonthly(), m_currencyCode);
}

QVariantList BillsViewModel::cardChoices() const
{
    return FormChoices::cards(m_creditCards);
}

double BillsViewModel::totalMonthly() const
{
    // Takes the whole list and no month, so moving through the months hands it the same bills.
    return ledger::totalMonthly(m_bills);
}

bool BillsViewModel::isBillPaid(const Bill &bill, const QDateTime &month) const
{
    return m_context && ledger::isBillPaid(*m_context, bill, month);
}

void BillsViewModel::markBillPaid(const Bill &bill, const QDateTime &month)
{
    if (!m_context)
        return;
    ledger::markBillPaid(*m_context, bill, month, m_creditCards);
    save();
    rebuildRows();
}

void BillsViewModel::unmarkBillPaid(const Bill &bill, const QDateTime &month)
{
    // A bill's id is optional, and one without an id is left alone here.
    if (!m_context || !bill.id())
        return;
    ledger::unmarkBillPaid(*m_context, bill, month);
    save();
    rebuildRows();
}

void BillsViewModel::fetchBills()
{
    m_bills = m_context ? ledger::fetchBills(*m_context) : QList<Bill *>();
    rebuildRows();
}

void BillsViewModel::fetchCreditCards()
{
    m_creditCards = m_context ? ledger::fetchCreditCards(*m_context) : QList<CreditCard *>();
    rebuildRows();
}

void BillsViewModel::changeMonth(int delta)
{
    setCurrentMonth(ledger::addMonths(m_currentMonth, delta));
}

void BillsViewModel::togglePaid(const QString &key)
{
    Bill *bill = billForKey(key);
    if (!bill)
        return;
    if (isBillPaid(*bill, m_currentMonth))
        unmarkBillPaid(*bill, m_currentMonth);
    else
        markBillPaid(*bill, m_currentMonth);
}

bool BillsViewModel::isPaidAt(const QString &key) const
{
    const Bill *bill = billForKey(key);
    return bill && isBillPaid(*bill, m_currentMonth);
}

void BillsViewModel::deleteBill(const QString &key)
{
    // A null result also covers a missing context, which is why m_context is used below without a
    // check of its own.
    Bill *bill = billForKey(key);
    if (!bill)
        return;
    m_context->deleteObject(bill);
    save();
    fetchBills();
}

void BillsViewModel::addBill(const QString &name, double amount, int dueDay, const QString &category,
                             const QString &notes, const QString &paymentMethod, const QString &cardId)
{
    if (!m_context)
        return;
    Bill *bill = Bill::create(*m_context);
    bill->setId(QUuid::createUuid());
    bill->setName(name);
    bill->setAmount(ledger::finiteAmount(amount));
    // Clamped while still an int, so the narrowing cannot wrap: 0 becomes 1, and 70000 becomes 31
    // instead of 4464.
    bill->setDueDay(qint16(std::clamp(dueDay, 1, 31)));
    bill->setCategory(category);
    bill->setNotes(notes.isEmpty() ? std::nullopt : std::optional<QString>(notes));
    bill->setCreatedAt(Clock::now());
    bill->setPaymentMethod(paymentMethod);
    // Text that is empty or not a valid UUID parses to a null QUuid, which is stored as no card.
    const QUuid card = QUuid::fromString(cardId);
    bill->setCreditCardID(card.isNull() ? std::nullopt : std::optional<QUuid>(card));
    save();
    fetchBills();
}

Bill *BillsViewModel::billForKey(const QString &key) const
{
    // Reverses the key made in rebuildRows(), the object id in decimal. Text that is not a number
    // converts to 0.
    return m_context && !key.isEmpty() ? m_context->objectWithId<Bill>(key.toULongLong()) : nullptr;
}

void BillsViewModel::rebuildRows()
{
    QList<QVariantMap> rows;
    rows.reserve(m_bills.size());
    // A bill deleted elsewhere is dropped here before the next fetch.
    m_bills.removeIf([](const Bill *b) { return b->isDeleted(); });
    // Built once per rebuild for the shown month and then asked about each bill in the loop.
    // Without a context it stays empty and the rows read as unpaid.
    const std::optional<ledger::MonthBillPayments> paid =
        m_context ? std::optional(ledger::MonthBillPayments(*m_context, m_currentMonth)) : std::nullopt;
    for (const Bill *bill : m_bills) {
        // The fallback is settled once, so the category text and the icon agree for a bill with no
        // category.
        const QString category = bill->category().value_or(QStringLiteral("Other"));
        const ledger::BillMethodText method = ledger::billMethodText(*bill, m_creditCards);
        rows.append({
            {QStringLiteral("key"), QString::number(bill->objectId())},
            {QStringLiteral("name"), bill->name().value_or(QStringLiteral("Untitled Bill"))},
            {QStringLiteral("category"), category},
            {QStringLiteral("icon"), ledger::billCategoryIcon(category)},
            {QStringLiteral("dueText"),
             QStringLiteral("Due ") + ledger::ordinalString(bill->dueDay()) + QStringLiteral(" of every month")},
            {QStringLiteral("methodText"), method.text},
            {QStringLiteral("methodIsCard"), method.isCard},
            {QStringLiteral("amountText"), ledger::moneyText(bill->amount(), m_currencyCode)},
            {QStringLiteral("isPaid"), paid && paid->isPaid(*bill)},
        });
    }
    m_rows->setRows(rows);
    // Emitted after the rows are set, so a listener that reads the count, the total or the model
    // finds them in step.
    emit changed();
}

void BillsViewModel::save()
{
    // A failed save stays pending in the context and goes out with the next.
    if (m_context)
        m_context->save();
}
