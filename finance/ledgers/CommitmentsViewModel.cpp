#include "finance/ledgers/CommitmentsViewModel.h"

#include "finance/forms/FormChoices.h"
#include "finance/ledgers/LedgerRules.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/PersistenceController.h"
#include "model/Settings.h"
#include "model/Subscription.h"
#include "platform/Clock.h"
#include "platform/Formatting.h"
#include "platform/UserDefaults.h"
#include "platform/store/ObjectContext.h"

#include <algorithm>

namespace {
const QByteArrayList kCardRoles = {"key", "name", "daysText", "hasNextBill", "nextBillText", "dueText", "spendText"};
const QByteArrayList kSubscriptionRoles = {"key",       "name",        "cycleText", "renewsText",
                                           "priceText", "monthlyText", "isActive"};

QString dayAndMonth(const QDateTime &date)
{
    return Formatting::dateFromSkeleton(date, QStringLiteral("dMMM"));
}
} // namespace

CommitmentsViewModel::CommitmentsViewModel(QObject *parent)
    : CommitmentsViewModel(PersistenceController::shared().viewContext(), parent)
{
}

CommitmentsViewModel::CommitmentsViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_cardRows(new KeyedRowsModel(kCardRoles, this))
    , m_activeRows(new KeyedRowsModel(kSubscriptionRoles, this))
    , m_inactiveRows(new KeyedRowsModel(kSubscriptionRoles, this))
    , m_currencyCode(ledger::currencyCode())
{
    QByteArrayList entryRoles = kCardRoles;
    entryRoles.append({"kind", "recordKey"});
    for (const QByteArray &role : kSubscriptionRoles)
        if (!entryRoles.contains(role))
            entryRoles.append(role);
    m_entries = new KeyedRowsModel(entryRoles, this);
    if (m_context) {
        connect(m_context, &ObjectContext::objectsDidChange, this, [this](const ObjectChanges &changes) {
            // Card figures read expenses; the subscription rows read only
            // their own records.
            if (changes.touches<CreditCard>() || changes.touches<Expense>())
                rebuildCards();
            if (changes.touches<Subscription>())
                rebuildSubscriptions();
        });
    }
    connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString &key) {
        if (key == SettingsKeys::financeCurrencyCode) {
            m_currencyCode = ledger::currencyCode();
            rebuildCards();
            rebuildSubscriptions();
        }
    });
    fetchCreditCards();
    fetchSubscriptions();
}

QString CommitmentsViewModel::monthlyTotalText() const
{
    return ledger::moneyText(monthlySubscriptionTotal(), m_currencyCode) + QStringLiteral("/mo");
}

QString CommitmentsViewModel::activeCountText() const
{
    return QStringLiteral("%1 active").arg(m_activeRows->count());
}

QString CommitmentsViewModel::inactiveTitle() const
{
    return QStringLiteral("Inactive (%1)").arg(m_inactiveRows->count());
}

void CommitmentsViewModel::setInactiveExpanded(bool expanded)
{
    if (expanded == m_inactiveExpanded)
        return;
    m_inactiveExpanded = expanded;
    emit inactiveExpandedChanged();
    rebuildEntries();
}

QVariantList CommitmentsViewModel::cardChoices() const
{
    return FormChoices::cards(m_creditCards);
}

double CommitmentsViewModel::cardSpendThisMonth(const CreditCard &card) const
{
    return m_context ? ledger::cardSpendThisMonth(*m_context, card) : 0;
}

double CommitmentsViewModel::cardBilledThisMonth(const CreditCard &card) const
{
    return m_context ? ledger::cardBilledThisMonth(*m_context, card) : 0;
}

CreditCard *CommitmentsViewModel::creditCardWithID(const QUuid &id) const
{
    return m_context ? ledger::creditCardWithID(*m_context, id) : nullptr;
}

double CommitmentsViewModel::monthlySubscriptionTotal() const
{
    return ledger::monthlySubscriptionTotal(m_subscriptions);
}

void CommitmentsViewModel::fetchCreditCards()
{
    m_creditCards = m_context ? ledger::fetchCreditCards(*m_context) : QList<CreditCard *>();
    rebuildCards();
}

void CommitmentsViewModel::fetchSubscriptions()
{
    m_subscriptions = m_context ? ledger::fetchSubscriptions(*m_context) : QList<Subscription *>();
    rebuildSubscriptions();
}

void CommitmentsViewModel::refresh()
{
    fetchCreditCards();
    fetchSubscriptions();
}

void CommitmentsViewModel::addCreditCard(const QString &name, int statementCloseDay, int paymentDueDay)
{
    if (!m_context)
        return;
    CreditCard *card = CreditCard::create(*m_context);
    card->setId(QUuid::createUuid());
    card->setName(name);
    card->setStatementCloseDay(qint16(std::clamp(statementCloseDay, 1, 31)));
    card->setPaymentDueDay(qint16(std::clamp(paymentDueDay, 1, 31)));
    card->setCreatedAt(Clock::now());
    save();
    fetchCreditCards();
}

void CommitmentsViewModel::addSubscription(const QString &name, double price, const QString &billingCycle,
                                           const QDateTime &renewalDate, const QString &paymentMethod,
                                           const QString &cardId)
{
    if (!m_context)
        return;
    const QUuid card = QUuid::fromString(cardId);
    ledger::addSubscription(*m_context, {name, price, billingCycle, renewalDate, paymentMethod,
                                         card.isNull() ? std::nullopt : std::optional<QUuid>(card)});
    save();
    fetchSubscriptions();
}

void CommitmentsViewModel::toggleSubscriptionStatus(const QString &key)
{
    Subscription *s = m_context ? m_context->objectWithId<Subscription>(key.toULongLong()) : nullptr;
    if (!s)
        return;
    s->setStatus(ledger::toggledSubscriptionStatus(*s));
    save();
    fetchSubscriptions();
}

void CommitmentsViewModel::deleteCard(const QString &key)
{
    CreditCard *card = m_context ? m_context->objectWithId<CreditCard>(key.toULongLong()) : nullptr;
    if (!card)
        return;
    m_context->deleteObject(card);
    save();
    fetchCreditCards();
}

void CommitmentsViewModel::deleteSubscription(const QString &key)
{
    Subscription *s = m_context ? m_context->objectWithId<Subscription>(key.toULongLong()) : nullptr;
    if (!s)
        return;
    m_context->deleteObject(s);
    save();
    fetchSubscriptions();
}

void CommitmentsViewModel::rebuildCards()
{
    m_creditCards.removeIf([](const CreditCard *c) { return c->isDeleted(); });
    const QDateTime now = Clock::now();
    const QHash<QUuid, ledger::CardFigures> figures =
        m_context ? ledger::cardFigures(*m_context) : QHash<QUuid, ledger::CardFigures>();
    QList<QVariantMap> rows;
    for (const CreditCard *card : m_creditCards) {
        const ledger::CardFigures f = card->id() ? figures.value(*card->id()) : ledger::CardFigures();
        const double spend = f.spendThisMonth;
        const double nextBill = f.billedThisMonth;
        rows.append({
            {QStringLiteral("key"), QString::number(card->objectId())},
            {QStringLiteral("name"), card->name().value_or(QStringLiteral("Card"))},
            {QStringLiteral("daysText"), QStringLiteral("Closes day %1 \u00B7 Due day %2")
                                             .arg(card->statementCloseDay())
                                             .arg(card->paymentDueDay())},
            {QStringLiteral("hasNextBill"), nextBill > 0},
            {QStringLiteral("nextBillText"), QStringLiteral("Next bill: ") + ledger::moneyText(nextBill, m_currencyCode)},
            {QStringLiteral("dueText"), QStringLiteral("Due ") + dayAndMonth(card->nextPaymentDate(now))},
            {QStringLiteral("spendText"), QStringLiteral("This month: ") + ledger::moneyText(spend, m_currencyCode)},
        });
    }
    m_cardRows->setRows(rows);
    rebuildEntries();
    emit changed();
}

void CommitmentsViewModel::rebuildSubscriptions()
{
    m_subscriptions.removeIf([](const Subscription *s) { return s->isDeleted(); });
    QList<QVariantMap> active;
    QList<QVariantMap> inactive;
    for (const Subscription *s : m_subscriptions) {
        const QString cycle = ledger::billingCycleOf(*s);
        const bool isActive = ledger::isSubscriptionActive(*s);
        const std::optional<QDateTime> renewal = s->renewalDate();
        QVariantMap row{
            {QStringLiteral("key"), QString::number(s->objectId())},
            {QStringLiteral("name"), s->name().value_or(QStringLiteral("Untitled"))},
            {QStringLiteral("cycleText"), ledger::capitalisedWords(cycle)},
            {QStringLiteral("renewsText"), renewal ? QStringLiteral("\u00B7 renews ") + dayAndMonth(*renewal) : QString()},
            {QStringLiteral("priceText"), ledger::moneyText(s->price(), m_currencyCode)},
            {QStringLiteral("monthlyText"), cycle == QLatin1String("monthly")
                                                ? QString()
                                                : ledger::moneyText(ledger::monthlyEquivalent(*s), m_currencyCode)
                                                      + QStringLiteral("/mo")},
            {QStringLiteral("isActive"), isActive},
        };
        (isActive ? active : inactive).append(row);
    }
    m_activeRows->setRows(active);
    m_inactiveRows->setRows(inactive);
    rebuildEntries();
    emit changed();
}

void CommitmentsViewModel::rebuildEntries()
{
    // Every entry carries every role, so a delegate's required properties
    // are always met whatever its kind.
    static const QVariantMap blank{
        {QStringLiteral("name"), QString()},         {QStringLiteral("daysText"), QString()},
        {QStringLiteral("hasNextBill"), false},      {QStringLiteral("nextBillText"), QString()},
        {QStringLiteral("dueText"), QString()},      {QStringLiteral("spendText"), QString()},
        {QStringLiteral("cycleText"), QString()},    {QStringLiteral("renewsText"), QString()},
        {QStringLiteral("priceText"), QString()},    {QStringLiteral("monthlyText"), QString()},
        {QStringLiteral("isActive"), false},        {QStringLiteral("recordKey"), QString()},
    };
    // Cards and subscriptions number their keys apart, so an entry's key
    // carries its kind; `recordKey` is the record's own.
    auto entry = [&](const QString &kind, const QVariantMap &row) {
        QVariantMap e = blank;
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            e.insert(it.key(), it.value());
        const QString recordKey = row.value(QStringLiteral("key")).toString();
        e.insert(QStringLiteral("kind"), kind);
        e.insert(QStringLiteral("recordKey"), recordKey);
        e.insert(QStringLiteral("key"), kind + u':' + recordKey);
        return e;
    };
    const QString card = QStringLiteral("card");
    const QString subscription = QStringLiteral("subscription");
    QList<QVariantMap> entries;
    entries.reserve(m_cardRows->count() + m_activeRows->count() + m_inactiveRows->count() + 2);
    for (const QVariantMap &row : m_cardRows->rows())
        entries.append(entry(card, row));
    entries.append(entry(QStringLiteral("subscriptionsHeader"), {}));
    for (const QVariantMap &row : m_activeRows->rows())
        entries.append(entry(subscription, row));
    if (m_inactiveRows->count() > 0) {
        entries.append(entry(QStringLiteral("inactiveHeader"), {}));
        if (m_inactiveExpanded)
            for (const QVariantMap &row : m_inactiveRows->rows())
                entries.append(entry(subscription, row));
    }
    m_entries->setRows(entries);
}

void CommitmentsViewModel::save()
{
    // A failed save stays pending in the context and goes out with the next.
    if (m_context)
        m_context->save();
}
