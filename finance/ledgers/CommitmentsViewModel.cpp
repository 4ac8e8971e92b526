/*
 * Builds display rows for credit cards and subscriptions and merges both into one flat list of
 * entries. The apply functions fill the separate row models, and rebuildEntries() reads what they
 * left, so it has to run after them. Subscription rows come from a cache kept in the context,
 * which view models on the same context share, while card rows are computed anew each time. An
 * edit changes the context, saves, and then refetches its own kind of record; a new currency
 * redoes both kinds.
 */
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
// These two lists also feed the merged entry list, whose roles are their union plus `kind` and
// `recordKey`. A role added to either one needs a matching default in entryOf().
const QByteArrayList kCardRoles = {"key", "name", "daysText", "hasNextBill", "nextBillText", "dueText", "spendText"};
const QByteArrayList kSubscriptionRoles = {"key",       "name",        "cycleText", "renewsText",
                                           "priceText", "monthlyText", "isActive"};

// Used for both a card's due date and a subscription's renewal, so the two read alike.
QString dayAndMonth(const QDateTime &date)
{
    return Formatting::dateFromSkeleton(date, QStringLiteral("dMMM"));
}

// An entry of the page's one list: every role, empty where not its own, so
// a delegate's required properties are always met whatever its kind. Cards
// and subscriptions number their keys apart, so an entry's key carries its
// kind; `recordKey` is the record's own.
QVariantMap entryOf(const QString &kind, const QVariantMap &row)
{
    // Built once and copied for each entry. Its 12 defaults, with `kind` and `key` set below, make
    // up the 14 roles of the entry model.
    static const QVariantMap blank{
        {QStringLiteral("name"), QString()},         {QStringLiteral("daysText"), QString()},
        {QStringLiteral("hasNextBill"), false},      {QStringLiteral("nextBillText"), QString()},
        {QStringLiteral("dueText"), QString()},      {QStringLiteral("spendText"), QString()},
        {QStringLiteral("cycleText"), QString()},    {QStringLiteral("renewsText"), QString()},
        {QStringLiteral("priceText"), QString()},    {QStringLiteral("monthlyText"), QString()},
        {QStringLiteral("isActive"), false},        {QStringLiteral("recordKey"), QString()},
    };
    QVariantMap e = blank;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        e.insert(it.key(), it.value());
    // A heading is passed an empty row, so its record key is an empty string and its entry key
    // ends at the colon, as in "inactiveHeader:".
    const QString recordKey = row.value(QStringLiteral("key")).toString();
    e.insert(QStringLiteral("kind"), kind);
    e.insert(QStringLiteral("recordKey"), recordKey);
    // Set after the copy loop, which has already put the record's bare key here. Card 7 and
    // subscription 7 would otherwise share the key "7"; they become "card:7" and "subscription:7".
    e.insert(QStringLiteral("key"), kind + u':' + recordKey);
    return e;
}

QVariantMap subscriptionRow(const Subscription &s, const QString &currencyCode)
{
    const QString cycle = ledger::billingCycleOf(s);
    // The renewal date is optional. The separating dot is part of the renewal text, so a
    // subscription without a date leaves no stray dot after its cycle.
    const std::optional<QDateTime> renewal = s.renewalDate();
    // The monthly figure is left empty for a monthly cycle, where it would only repeat the price;
    // other cycles show their monthly equivalent beside it.
    return {
        {QStringLiteral("key"), QString::number(s.objectId())},
        {QStringLiteral("name"), s.name().value_or(QStringLiteral("Untitled"))},
        {QStringLiteral("cycleText"), ledger::capitalisedWords(cycle)},
        {QStringLiteral("renewsText"), renewal ? QStringLiteral("\u00B7 renews ") + dayAndMonth(*renewal) : QString()},
        {QStringLiteral("priceText"), ledger::moneyText(s.price(), currencyCode)},
        {QStringLiteral("monthlyText"), cycle == QLatin1String("monthly")
                                            ? QString()
                                            : ledger::moneyText(ledger::monthlyEquivalent(s), currencyCode)
                                                  + QStringLiteral("/mo")},
        {QStringLiteral("isActive"), ledger::isSubscriptionActive(s)},
    };
}
} // namespace

// Returns the rows held in the context's cache while they still match, or makes and stores a new
// set. The result is shared and const, so callers can hold it without copying but must not change
// it.
std::shared_ptr<const CommitmentsViewModel::SubscriptionRows>
CommitmentsViewModel::keptSubscriptionRows(const ObjectContext &context, const QString &currencyCode)
{
    // Subscription rows format prices and dates: they are made again only
    // when a subscription changed, the currency did, or the zone's offset
    // did (a renewal shows its local day), not on every visit to the page.
    struct Kept
    {
        // The store's generation for subscriptions when the rows were made; a different number now
        // means that they are out of date.
        quint64 subscriptions = 0;
        QString currencyCode;
        int offset = 0;
        std::shared_ptr<const SubscriptionRows> rows;
    };
    // Has to be a reference: the assignment at the end writes through it into the context's cache,
    // and a copy would lose the new rows.
    auto &kept = context.cache<Kept>(QByteArrayLiteral("CommitmentsViewModel.subscriptions"));
    // Read before the fetch, so if the generation moved during the work the stored number would be
    // the older one, and the next call would build again.
    const quint64 generation = context.generation<Subscription>();
    const int offset = Clock::now().offsetFromUtc();
    // The test on `rows` covers the first call, when the default offset of 0 could equal a real
    // one, as it does in UTC.
    if (kept.rows && kept.subscriptions == generation && kept.currencyCode == currencyCode && kept.offset == offset)
        return kept.rows;

    // A new object is made each time and the old one is not refilled, so a view model still
    // holding the earlier rows keeps a consistent set until it asks again.
    auto rows = std::make_shared<SubscriptionRows>();
    rows->subscriptions = ledger::fetchSubscriptions(context);
    const QString subscription = QStringLiteral("subscription");
    for (const Subscription *s : std::as_const(rows->subscriptions)) {
        const QVariantMap row = subscriptionRow(*s, currencyCode);
        // Read back from the finished row, so the group a subscription lands in cannot differ from
        // the isActive flag its delegate sees. The row and its entry are appended together, which
        // keeps both lists in the same order.
        const bool active = row.value(QStringLiteral("isActive")).toBool();
        (active ? rows->active : rows->inactive).append(row);
        (active ? rows->activeEntries : rows->inactiveEntries).append(entryOf(subscription, row));
    }
    kept = {generation, currencyCode, offset, rows};
    return kept.rows;
}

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
    // Collects the union of roles: 7 for cards, then `kind` and `recordKey`, then the 5
    // subscription roles not yet present, 14 in all. `key` and `name` occur in both lists and are
    // added once.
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
            // A separate test, not an else: one change can touch cards and subscriptions, and then
            // both parts have to be rebuilt.
            if (changes.touches<Subscription>())
                rebuildSubscriptions();
        });
    }
    connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString &key) {
        if (key == SettingsKeys::financeCurrencyCode) {
            // Updated before the rebuilds because both format money with it. The new code also no
            // longer matches the cached rows, so those are made again.
            m_currencyCode = ledger::currencyCode();
            rebuildCards();
            rebuildSubscriptions();
        }
    });
    refresh();
}

QString CommitmentsViewModel::monthlyTotalText() const
{
    return ledger::moneyText(monthlySubscriptionTotal(), m_currencyCode) + QStringLiteral("/mo");
}

QString CommitmentsViewModel::activeCountText() const
{
    // Counts the rows last put in the model, so the text matches what is listed, without another
    // look at the store.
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
    // Only the merged list depends on this flag. m_inactiveRows stays filled while the group is
    // closed, so the count in its title remains right.
    rebuildEntries();
}

QVariantList CommitmentsViewModel::cardChoices() const
{
    return FormChoices::cards(m_creditCards);
}

double CommitmentsViewModel::cardSpendThisMonth(const CreditCard &card) const
{
    // Asks the store at the time of the call and does not use the figures behind the rows; without
    // a context the answer is 0.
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
    // The full list goes in, inactive subscriptions included; any selection is left to the ledger
    // function.
    return ledger::monthlySubscriptionTotal(subscriptions());
}

void CommitmentsViewModel::fetchCreditCards()
{
    m_creditCards = m_context ? ledger::fetchCreditCards(*m_context) : QList<CreditCard *>();
    rebuildCards();
}

void CommitmentsViewModel::fetchSubscriptions()
{
    // The kept rows hold their own fetch, made at the store's generation.
    rebuildSubscriptions();
}

void CommitmentsViewModel::refresh()
{
    // The page's list is made once, from both kinds of rows.
    m_creditCards = m_context ? ledger::fetchCreditCards(*m_context) : QList<CreditCard *>();
    // Calls the apply steps directly, since rebuildCards() and rebuildSubscriptions() would each
    // remake the merged list and emit changed(). Both have to come before rebuildEntries(), which
    // reads their results.
    applyCardRows();
    applySubscriptionRows();
    rebuildEntries();
    emit changed();
}

void CommitmentsViewModel::addCreditCard(const QString &name, int statementCloseDay, int paymentDueDay)
{
    if (!m_context)
        return;
    CreditCard *card = CreditCard::create(*m_context);
    card->setId(QUuid::createUuid());
    card->setName(name);
    // Both days are clamped as int before they are narrowed, so 0 becomes 1 and 40 becomes 31, and
    // a large value cannot wrap into another number.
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
    // An empty or malformed id parses to a null QUuid, which is passed on as no card.
    const QUuid card = QUuid::fromString(cardId);
    ledger::addSubscription(*m_context, {name, price, billingCycle, renewalDate, paymentMethod,
                                         card.isNull() ? std::nullopt : std::optional<QUuid>(card)});
    save();
    fetchSubscriptions();
}

void CommitmentsViewModel::toggleSubscriptionStatus(const QString &key)
{
    // Expects the record's own key, such as "7", which merged entries carry as `recordKey`. An
    // entry key such as "subscription:7" is not a number and would convert to 0.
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
    // The context is known to exist here, because the lookup above gives null without one. The
    // refetch afterwards replaces the list that still holds the deleted card.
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
    applyCardRows();
    rebuildEntries();
    emit changed();
}

// Refills only the card model. It neither remakes the merged list nor emits changed(), so the
// caller has to do both.
void CommitmentsViewModel::applyCardRows()
{
    // A store change can lead here without a refetch, so cards deleted meanwhile are taken out
    // before their fields are read.
    m_creditCards.removeIf([](const CreditCard *c) { return c->isDeleted(); });
    // Taken once, so the due dates of all cards are worked out from the same moment even if
    // midnight passes during the loop.
    const QDateTime now = Clock::now();
    // The figures for the cards are gathered in one call and looked up by card id below, instead
    // of querying the store for each card.
    const QHash<QUuid, ledger::CardFigures> figures =
        m_context ? ledger::cardFigures(*m_context) : QHash<QUuid, ledger::CardFigures>();
    QList<QVariantMap> rows;
    for (const CreditCard *card : m_creditCards) {
        // A card with no id, or with no entry in the table, gets default-constructed figures and
        // still has its row.
        const ledger::CardFigures f = card->id() ? figures.value(*card->id()) : ledger::CardFigures();
        const double spend = f.spendThisMonth;
        const double nextBill = f.billedThisMonth;
        // The next bill's text is filled in even when the amount is 0; hasNextBill is what tells a
        // delegate whether there is a bill to show.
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
}

void CommitmentsViewModel::rebuildSubscriptions()
{
    applySubscriptionRows();
    rebuildEntries();
    emit changed();
}

void CommitmentsViewModel::applySubscriptionRows()
{
    // Never left null: without a context an empty set is used, as in the member's initial value.
    // subscriptions() and rebuildEntries() dereference the pointer without a check.
    m_subscriptionRows = m_context ? keptSubscriptionRows(*m_context, m_currencyCode)
                                   : std::make_shared<const SubscriptionRows>();
    m_activeRows->setRows(m_subscriptionRows->active);
    m_inactiveRows->setRows(m_subscriptionRows->inactive);
}

// Puts the merged list together from rows already made, without reading the store, so opening or
// closing the inactive group costs no fetch.
void CommitmentsViewModel::rebuildEntries()
{
    const QString card = QStringLiteral("card");
    QList<QVariantMap> entries;
    // Room for the fullest case, the 2 being the headings. With 2 cards, 3 active and 4 inactive
    // subscriptions it reserves 11; all are used when the group is open, and 7 when it is closed.
    entries.reserve(m_cardRows->count() + m_activeRows->count() + m_inactiveRows->count() + 2);
    for (const QVariantMap &row : m_cardRows->rows())
        entries.append(entryOf(card, row));
    // Added even when there are no subscriptions, whereas the inactive heading below appears only
    // if its group has members.
    entries.append(entryOf(QStringLiteral("subscriptionsHeader"), {}));
    // Appends entries prepared along with the cached rows, so only cards and headings go through
    // entryOf() here.
    entries.append(m_subscriptionRows->activeEntries);
    if (!m_subscriptionRows->inactive.isEmpty()) {
        entries.append(entryOf(QStringLiteral("inactiveHeader"), {}));
        if (m_inactiveExpanded)
            entries.append(m_subscriptionRows->inactiveEntries);
    }
    m_entries->setRows(entries);
}

void CommitmentsViewModel::save()
{
    // A failed save stays pending in the context and goes out with the next.
    if (m_context)
        m_context->save();
}
