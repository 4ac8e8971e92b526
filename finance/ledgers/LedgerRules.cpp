/*
 * Holds the rules for bills, credit cards, subscriptions and investments as free functions over an
 * object context. Months are local calendar months, given to the queries as a start and the start
 * of the next month, and sums pass through helpers that keep them finite. A bill's payment has no
 * record of its own: it is an expense whose notes carry a tag naming the bill, and paying,
 * checking and undoing all meet at that tag. Figures that need a month's expenses are cached
 * against the expense generation. Functions that create or delete objects leave saving to the
 * caller.
 */
#include "finance/ledgers/LedgerRules.h"

#include "model/Bill.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Investment.h"
#include "model/StoreQueries.h"
#include "model/Subscription.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/Formatting.h"
#include "platform/UserDefaults.h"
#include "platform/store/ObjectContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ledger {

namespace {

// Written to new subscriptions and holdings, and also assumed where a status is missing.
const QString kActive = QStringLiteral("active");
const QString kMonthly = QStringLiteral("monthly");
const QString kStock = QStringLiteral("stock");

// Replaces a missing text but not an empty one, which is returned as it is.
QString textOr(const std::optional<QString> &text, const QString &fallback)
{
    return text ? *text : fallback;
}

} // namespace

// ---- Months --------------------------------------------------------------

QDateTime monthStart(const QDateTime &date)
{
    // Local time has to come first, because it decides the month: 31 January 23:30 UTC is already
    // 1 February two hours to the east. An invalid date gives an invalid result.
    const QDate day = date.toLocalTime().date();
    // Asks for the start of the day rather than 00:00, which some time zones skip when their
    // clocks change.
    return QDate(day.year(), day.month(), 1).startOfDay();
}

QDateTime startOfCurrentMonth()
{
    return monthStart(Clock::now());
}

QDateTime addMonths(const QDateTime &month, int delta)
{
    // Going back to the first keeps the step exact: from a 31st, the calendar would shorten the
    // day in a month of 30.
    const QDate first = monthStart(month).date();
    return first.addMonths(delta).startOfDay();
}

// For a date in March this gives 1 March and 1 April, so one month's end is the next one's start
// and no gap lies between them.
MonthWindow monthWindow(const QDateTime &month)
{
    const QDateTime start = monthStart(month);
    return {start, start.date().addMonths(1).startOfDay()};
}

// ---- Amounts -------------------------------------------------------------

double finiteAmount(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// Expects a finite sum and returns one, so a single bad amount cannot spoil a total.
double addFinite(double sum, double term)
{
    // A term that is infinite or not a number is left out; the sum so far stands.
    if (!std::isfinite(term))
        return sum;
    const double next = sum + term;
    if (std::isfinite(next))
        return next;
    // Two finite numbers can still overflow. The sum then stops at the largest double of that sign
    // instead of turning infinite.
    return next > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
}

QString oneDecimalText(double value)
{
    if (!std::isfinite(value))
        value = 0;
    QString text = QString::asprintf("%.1f", value);
    // A value such as -0.04 prints as "-0.0". Callers read the sign from the first character, so a
    // minus may stand only before a figure that is not zero once rounded.
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    return text;
}

QString signedPercentText(double percent)
{
    const QString digits = oneDecimalText(percent);
    // Negative digits bring their own sign, the rest get a plus: 5 gives "+5.0%", -5 gives "-5.0%"
    // and 0 gives "+0.0%".
    return (digits.startsWith(u'-') ? QString() : QStringLiteral("+")) + digits + u'%';
}

QString currencyCode()
{
    return UserDefaults::standard().stringValue(SettingsKeys::financeCurrencyCode,
                                                SettingsDefaults::financeCurrencyCode);
}

QString moneyText(double amount, const QString &currencyCode)
{
    return Formatting::money(finiteAmount(amount), currencyCode, 0);
}

// ---- Fetches -------------------------------------------------------------

QList<Bill *> fetchBills(const ObjectContext &context)
{
    return context.fetch<Bill>({}, StoreQueries::ascending(&Bill::dueDay));
}

QList<CreditCard *> fetchCreditCards(const ObjectContext &context)
{
    return context.fetch<CreditCard>({}, [](const CreditCard *a, const CreditCard *b) { return a->createdAtStored().msecs < b->createdAtStored().msecs; });
}

QList<Subscription *> fetchSubscriptions(const ObjectContext &context)
{
    return context.fetch<Subscription>({}, [](const Subscription *a, const Subscription *b) {
        return a->createdAtStored().msecs < b->createdAtStored().msecs;
    });
}

QList<Investment *> fetchActiveHoldings(const ObjectContext &context)
{
    // The comparison has its sides swapped, which puts the newest holding first; the month's
    // purchases below run from the earliest buy date on.
    return StoreQueries::investmentsWithStatusOrNone(context, kActive,
                                                     [](const Investment *a, const Investment *b) { return b->createdAtStored().msecs < a->createdAtStored().msecs; });
}

QList<Investment *> fetchHoldingsBoughtIn(const ObjectContext &context, const QDateTime &month)
{
    const MonthWindow window = monthWindow(month);
    return StoreQueries::investmentsBought(context, kActive, window.start, window.end,
                                           [](const Investment *a, const Investment *b) { return a->buyDateStored().msecs < b->buyDateStored().msecs; });
}

// ---- Bills ---------------------------------------------------------------

QString billPaymentTag(const std::optional<QUuid> &billId)
{
    QString tag = QStringLiteral("bill-payment:");
    if (billId)
        tag += billId->toString(QUuid::WithoutBraces).toUpper();
    return tag;
}

QDateTime billPaymentDate(int dueDay, const QDateTime &month)
{
    const QDate first = monthStart(month).date();
    const int day = Bill::dueDayInMonth(dueDay, first);
    // No usable day: the date passed in is returned unchanged, not the start of its month.
    if (day < 1)
        return month;
    return QDate(first.year(), first.month(), day).startOfDay();
}

// Bills write "credit card" where expenses write "creditCard"; other methods pass through
// unchanged, and a missing one counts as cash.
QString expensePaymentMethodForBill(const std::optional<QString> &billMethod)
{
    if (!billMethod)
        return QStringLiteral("cash");
    if (*billMethod == QLatin1String("credit card"))
        return QStringLiteral("creditCard");
    return *billMethod;
}

bool isBillPaid(const ObjectContext &context, const Bill &bill, const QDateTime &month)
{
    // A bill without an id would be looked up by the bare prefix, which names no bill.
    if (!bill.id())
        return false;
    const MonthWindow window = monthWindow(month);
    // One matching expense is enough, so the query is limited to one.
    return !StoreQueries::expensesWithNotes(context, billPaymentTag(bill.id()), window.start, window.end, {}, 1)
                .isEmpty();
}

// Collects the payment tags of a whole month in one pass, so that asking about each bill
// afterwards is a set lookup and not a query.
MonthBillPayments::MonthBillPayments(const ObjectContext &context, const QDateTime &month)
{
    // A heavy store dates thousands of expenses in a month: a month's
    // payments are read again only when an expense changed, not on every
    // visit to the bills. Months stepped through are kept side by side, a
    // few of them, all dropped together on any change.
    struct Kept
    {
        quint64 expenses = 0;
        QHash<std::pair<qint64, qint64>, QSet<QString>> months;
    };
    constexpr qsizetype kKeptMonths = 24;
    auto &kept = context.cache<Kept>(QByteArrayLiteral("ledger.monthBillPayments"));
    const quint64 expenses = context.generation<Expense>();
    // Tested before the lookup, so the map never outgrows its limit: with 24 months kept, the next
    // call clears them all, even if its own month was among them. The first call finds an empty
    // map, whatever the generation is.
    if (kept.expenses != expenses || kept.months.size() >= kKeptMonths) {
        kept.months.clear();
        kept.expenses = expenses;
    }
    const MonthWindow window = monthWindow(month);
    // The window's instants: the same local month read in another zone is
    // another window.
    const std::pair<qint64, qint64> key{window.start.toMSecsSinceEpoch(), window.end.toMSecsSinceEpoch()};
    if (const auto found = kept.months.constFind(key); found != kept.months.cend()) {
        m_tags = *found;
        return;
    }
    const QString prefix = billPaymentTag(std::nullopt);
    for (const Expense *e : StoreQueries::expensesDated(context, window.start, window.end, {}))
        if (const auto &notes = e->notes(); notes && notes->startsWith(prefix))
            m_tags.insert(*notes);
    // Tags are kept as texts, not as Expense pointers, so the cache does not depend on the objects
    // staying alive.
    kept.months.insert(key, m_tags);
}

bool MonthBillPayments::isPaid(const Bill &bill) const
{
    // The id is required, since the tag of a bill without one is the bare prefix and could match a
    // payment that names no bill.
    return bill.id() && m_tags.contains(billPaymentTag(bill.id()));
}

// Adds an expense at each call without looking for an earlier payment in the month, so callers
// check that first. The expense takes over the bill's texts, with fallbacks for missing ones, and
// is returned unsaved.
Expense *markBillPaid(ObjectContext &context, const Bill &bill, const QDateTime &month,
                      const QList<CreditCard *> &cards)
{
    const QDateTime paymentDate = billPaymentDate(bill.dueDay(), month);
    const CreditCard *card = nullptr;
    if (bill.creditCardID()) {
        // The card found here serves to work out the billed month. If it is not in the list the
        // pointer stays null, but the expense still records the bill's card id.
        const auto found = std::find_if(cards.begin(), cards.end(),
                                        [&](const CreditCard *c) { return c && c->id() == bill.creditCardID(); });
        if (found != cards.end())
            card = *found;
    }
    Expense *expense = Expense::create(context);
    expense->setId(QUuid::createUuid());
    expense->setTitle(textOr(bill.name(), QStringLiteral("Untitled Bill")));
    expense->setAmount(finiteAmount(bill.amount()));
    expense->setDate(paymentDate);
    expense->setCategory(textOr(bill.category(), QStringLiteral("Other")));
    // This tag is what makes the bill count as paid; a change to the notes would cut the expense
    // off from its bill.
    expense->setNotes(billPaymentTag(bill.id()));
    expense->setPaymentMethod(expensePaymentMethodForBill(bill.paymentMethod()));
    expense->setCreditCardID(bill.creditCardID());
    expense->setBilledMonth(Expense::billedMonth(paymentDate, card));
    expense->setExpenseType(QStringLiteral("fixed"));
    return expense;
}

int unmarkBillPaid(ObjectContext &context, const Bill &bill, const QDateTime &month)
{
    // Stops here without an id, as the bare prefix could otherwise select expenses for deletion
    // that belong to no bill in particular.
    if (!bill.id())
        return 0;
    const MonthWindow window = monthWindow(month);
    const QList<Expense *> payments =
        StoreQueries::expensesWithNotes(context, billPaymentTag(bill.id()), window.start, window.end);
    // Deletes all payments found for the month, so the bill reads as unpaid even if it was marked
    // more than once. The count tells the caller whether there is anything to save.
    for (Expense *payment : payments)
        context.deleteObject(payment);
    return int(payments.size());
}

double totalMonthly(const QList<Bill *> &bills)
{
    double sum = 0;
    for (const Bill *bill : bills)
        sum = addFinite(sum, bill->amount());
    return sum;
}

QString ordinalString(int n)
{
    // The remainder is taken before the absolute value, which keeps the lowest int from
    // overflowing.
    const int lastTwo = std::abs(n % 100);
    const char *suffix = "th";
    // 11, 12 and 13 keep "th" in each hundred: 112 leaves 12 and gives "112th", while 22 goes on
    // to its last digit and gives "22nd".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (lastTwo % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

QString billCategoryIcon(const QString &category)
{
    // Names are compared exactly, case included; a category outside the table gets the document
    // icon.
    static const QList<std::pair<QString, QString>> table = {
        {QStringLiteral("Rent"), QStringLiteral("house.fill")},
        {QStringLiteral("Electricity"), QStringLiteral("bolt.fill")},
        {QStringLiteral("Water"), QStringLiteral("drop.fill")},
        {QStringLiteral("Internet"), QStringLiteral("wifi")},
        {QStringLiteral("Gas"), QStringLiteral("flame.fill")},
        {QStringLiteral("Insurance"), QStringLiteral("shield.fill")},
        {QStringLiteral("Phone"), QStringLiteral("phone.fill")},
        {QStringLiteral("OTT"), QStringLiteral("tv.fill")},
        {QStringLiteral("Loan EMI"), QStringLiteral("banknote.fill")},
    };
    for (const auto &[name, icon] : table)
        if (name == category)
            return icon;
    return QStringLiteral("doc.text.fill");
}

QString capitalisedWords(const QString &text)
{
    // Lowering everything first makes "NET banking" come out as "Net Banking".
    QString out = text.toLower();
    bool startOfWord = true;
    for (QChar &c : out) {
        // Only white space starts a new word, so a letter after a hyphen stays small.
        if (c.isSpace()) {
            startOfWord = true;
        } else if (startOfWord) {
            c = c.toUpper();
            startOfWord = false;
        }
    }
    return out;
}

// Gives the card's name with the flag set when the bill's card is in the list. If that card is
// missing, the method itself is shown as "Credit Card" with the flag off. Cash, also assumed when
// no method is stored, gives an empty result.
BillMethodText billMethodText(const Bill &bill, const QList<CreditCard *> &cards)
{
    const QString method = textOr(bill.paymentMethod(), QStringLiteral("cash"));
    if (method == QLatin1String("credit card") && bill.creditCardID()) {
        for (const CreditCard *card : cards)
            if (card && card->id() == bill.creditCardID())
                return {textOr(card->name(), QStringLiteral("Card")), true};
    }
    if (method != QLatin1String("cash"))
        return {capitalisedWords(method), false};
    return {};
}

// ---- Cards and subscriptions ---------------------------------------------

double cardSpendThisMonth(const ObjectContext &context, const CreditCard &card)
{
    // A card without expenses has no entry in the figures, and the lookup then yields a default
    // one.
    return card.id() ? cardFigures(context).value(*card.id()).spendThisMonth : 0;
}

double cardBilledThisMonth(const ObjectContext &context, const CreditCard &card)
{
    return card.id() ? cardFigures(context).value(*card.id()).billedThisMonth : 0;
}

QHash<QUuid, CardFigures> cardFigures(const ObjectContext &context)
{
    // A heavy store dates thousands of expenses in a month: the figures are
    // summed again only when an expense changed or the month turned (the
    // window itself is the key, so a change of time zone is one too), not
    // on every visit to the cards.
    struct Kept
    {
        quint64 expenses = 0;
        MonthWindow window;
        // Optional so that a result with no cards in it is still told apart from one not worked
        // out yet.
        std::optional<QHash<QUuid, CardFigures>> figures;
    };
    auto &kept = context.cache<Kept>(QByteArrayLiteral("ledger.cardFigures"));
    const MonthWindow window = monthWindow(Clock::now());
    const quint64 expenses = context.generation<Expense>();
    // Reuse needs all three to match: the expense generation and both ends of the window. When the
    // clock passes into a new month, the window differs although no expense changed.
    if (kept.figures && kept.expenses == expenses && kept.window.start == window.start
        && kept.window.end == window.end)
        return *kept.figures;

    QHash<QUuid, CardFigures> figures;
    // Spending goes by the expense's own date; expenses without a card are passed over.
    for (const Expense *e : StoreQueries::expensesDated(context, window.start, window.end)) {
        if (e->creditCardID()) {
            CardFigures &f = figures[*e->creditCardID()];
            f.spendThisMonth = addFinite(f.spendThisMonth, e->amount());
        }
    }
    // Billing goes by the billed month instead, asked for with the start of next month. An expense
    // made this month can therefore count in both figures.
    for (const Expense *e : StoreQueries::anyCardExpensesBilledFrom(context, window.end)) {
        // Reads the id without a test, relying on the query to return only expenses that have a
        // card.
        CardFigures &f = figures[*e->creditCardID()];
        f.billedThisMonth = addFinite(f.billedThisMonth, e->amount());
    }
    kept = {expenses, window, figures};
    return figures;
}

CreditCard *creditCardWithID(const ObjectContext &context, const std::optional<QUuid> &id)
{
    if (!id)
        return nullptr;
    const QList<CreditCard *> cards = StoreQueries::cardsWithId(context, *id, 1);
    return cards.isEmpty() ? nullptr : cards.first();
}

QString billingCycleOf(const Subscription &subscription)
{
    return textOr(subscription.billingCycle(), kMonthly);
}

// Spreads a price over its cycle: 30 a quarter and 120 a year both come to 10 a month. Any other
// cycle is taken as monthly and keeps its price.
double monthlyEquivalent(double price, const QString &billingCycle)
{
    price = finiteAmount(price);
    if (billingCycle == QLatin1String("quarterly"))
        return price / 3;
    if (billingCycle == QLatin1String("annual"))
        return price / 12;
    return price;
}

double monthlyEquivalent(const Subscription &subscription)
{
    return monthlyEquivalent(subscription.price(), billingCycleOf(subscription));
}

bool isSubscriptionActive(const Subscription &subscription)
{
    // A subscription with no status counts as active, and so it enters the monthly total and
    // toggles to paused.
    return textOr(subscription.status(), kActive) == kActive;
}

double monthlySubscriptionTotal(const QList<Subscription *> &subscriptions)
{
    double sum = 0;
    for (const Subscription *s : subscriptions)
        if (isSubscriptionActive(*s))
            sum = addFinite(sum, monthlyEquivalent(*s));
    return sum;
}

QString toggledSubscriptionStatus(const Subscription &subscription)
{
    // Any status other than active, not just "paused", toggles to active.
    return isSubscriptionActive(subscription) ? QStringLiteral("paused") : kActive;
}

// Creates two objects in one step: the subscription and an expense of the same price dated on its
// renewal. Neither is saved here, so the caller's save covers both.
Subscription *addSubscription(ObjectContext &context, const NewSubscription &values)
{
    // A card id that comes with another payment method is dropped, so neither object points to a
    // card that does not pay for it.
    const std::optional<QUuid> cardId =
        values.paymentMethod == QLatin1String("creditCard") ? values.cardId : std::nullopt;
    const double price = finiteAmount(values.price);

    Subscription *subscription = Subscription::create(context);
    subscription->setId(QUuid::createUuid());
    subscription->setName(values.name);
    subscription->setPrice(price);
    subscription->setBillingCycle(values.billingCycle);
    subscription->setRenewalDate(values.renewalDate);
    subscription->setPaymentMethod(values.paymentMethod);
    subscription->setCreditCardID(cardId);
    subscription->setStatus(kActive);
    subscription->setCreatedAt(Clock::now());

    Expense *expense = Expense::create(context);
    expense->setId(QUuid::createUuid());
    expense->setTitle(values.name);
    expense->setAmount(price);
    expense->setDate(values.renewalDate);
    expense->setExpenseType(QStringLiteral("fixed"));
    expense->setPaymentMethod(values.paymentMethod);
    expense->setCreditCardID(cardId);
    expense->setCategory(QStringLiteral("Subscription"));
    expense->setNotes(QStringLiteral("Auto-created from subscription"));
    expense->setBilledMonth(Expense::billedMonth(values.renewalDate, creditCardWithID(context, cardId)));
    return subscription;
}

// ---- Holdings ------------------------------------------------------------

QString investmentTypeOf(const Investment &investment)
{
    return textOr(investment.investmentType(), kStock);
}

// Divides holdings into those worth units times a price and those recorded as one amount. A type
// added here changes both its invested and its current value.
bool isMarketType(const QString &type)
{
    return type == QLatin1String("stock") || type == QLatin1String("mutualFund") || type == QLatin1String("crypto");
}

// A missing status counts as active, as it does for subscriptions.
bool isActiveHolding(const std::optional<QString> &status)
{
    return !status || *status == kActive;
}

namespace {
struct TypeRow
{
    const char *type;
    const char *icon;
    const char *name;
};
// Icon and name share a row so that they cannot drift apart; the first column is matched exactly,
// and an unlisted type falls back to the row below.
constexpr TypeRow kTypes[] = {
    {"stock", "chart.bar.fill", "Stock / ETF"},
    {"mutualFund", "dollarsign.circle.fill", "Mutual Fund"},
    {"crypto", "bitcoinsign.circle.fill", "Crypto"},
    {"fixedDeposit", "lock.fill", "Fixed Deposit"},
    {"realEstate", "house.fill", "Real Estate"},
};
constexpr TypeRow kOtherType = {"other", "ellipsis.circle.fill", "Other"};

const TypeRow &typeRow(const QString &type)
{
    for (const TypeRow &row : kTypes)
        if (type == QLatin1String(row.type))
            return row;
    return kOtherType;
}
} // namespace

QString investmentTypeIcon(const QString &type)
{
    return QString::fromLatin1(typeRow(type).icon);
}

QString investmentTypeName(const QString &type)
{
    return QString::fromLatin1(typeRow(type).name);
}

// Ten units bought at 50 make 500 for a market type; for the others the recorded amount is used
// and the units are ignored.
double investedValue(const Investment &investment)
{
    if (isMarketType(investmentTypeOf(investment)))
        return finiteAmount(investment.units() * investment.buyPrice());
    return finiteAmount(investment.investedAmount());
}

namespace {
// From the stored instant: a local date-time made from it only to be turned
// back into an instant costs two time-zone conversions per holding.
double yearsHeld(const Investment &investment, const QDateTime &now)
{
    const StoredDate bought = investment.buyDateStored();
    // Gives 0 without a buy date, which looks the same as bought just now; annualizedReturn
    // therefore tests the date itself beforehand.
    if (!bought.hasValue() || !now.isValid())
        return 0;
    // Negative for a buy date in the future; currentValue raises it to 0 before it earns interest.
    return double(now.toMSecsSinceEpoch() - bought.msecs) / 1000.0 / secondsPerYear;
}
} // namespace

double currentValue(const Investment &investment, const QDateTime &now)
{
    const QString type = investmentTypeOf(investment);
    if (isMarketType(type))
        return finiteAmount(investment.units() * investment.currentPrice());
    if (type == QLatin1String("fixedDeposit")) {
        // A deposit bought in the future has earned nothing yet; negative
        // interest would show a loss on money that cannot have lost value.
        const double years = std::max(0.0, yearsHeld(investment, now));
        const double invested = finiteAmount(investment.investedAmount());
        // Simple interest, not compounded: 1000 at 8 percent for 1.5 years is 1000 x (1 + 0.08 x
        // 1.5) = 1120.
        return finiteAmount(invested * (1 + finiteAmount(investment.interestRate()) / 100 * years));
    }
    // For the remaining types the current price is the worth of the whole holding, not of one
    // unit. Until a price above zero is recorded, the invested amount stands in, so the holding
    // shows no gain.
    const double price = finiteAmount(investment.currentPrice());
    return price > 0 ? price : finiteAmount(investment.investedAmount());
}

std::optional<double> annualizedReturn(const Investment &investment, const QDateTime &now)
{
    if (!investment.buyDateStored().hasValue())
        return std::nullopt;
    const double years = yearsHeld(investment, now);
    // A short time makes the exponent huge: 1 percent gained in one day would compound to over
    // 3,600 percent a year.
    if (years < shortestReturnYears)
        return std::nullopt;
    const double invested = investedValue(investment);
    // Also keeps the division below from having zero under it.
    if (invested <= 0)
        return std::nullopt;
    const double current = currentValue(investment, now);
    // The yearly rate that compounds to the same growth: 1000 grown to 1210 in two years is the
    // root of 1.21, or 1.1, hence 10 percent.
    const double result = (std::pow(current / invested, 1.0 / years) - 1) * 100;
    // A negative current value has no real fractional power, and a very large ratio can overflow;
    // both end as no return at all.
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

double gainPercent(double invested, double current)
{
    // Written as a negated comparison so that an invested amount that is not a number is caught as
    // well. For 1000 grown to 1250 the result is 25.
    if (!(invested > 0) || !std::isfinite(invested) || !std::isfinite(current))
        return 0;
    return finiteAmount((current - invested) / invested * 100);
}

double totalInvested(const QList<Investment *> &holdings)
{
    double sum = 0;
    for (const Investment *h : holdings)
        sum = addFinite(sum, investedValue(*h));
    return sum;
}

double portfolioValue(const QList<Investment *> &holdings, const QDateTime &now)
{
    // The same instant in UTC: a local time asks the time zone again each
    // time a deposit's age is taken from it, once per holding.
    const QDateTime instant = now.toUTC();
    double sum = 0;
    for (const Investment *h : holdings)
        sum = addFinite(sum, currentValue(*h, instant));
    return sum;
}

// Stores figures that are infinite or not a number as 0, marks the holding active so that the
// fetch of active holdings finds it, and returns it unsaved.
Investment *addInvestment(ObjectContext &context, const NewInvestment &values)
{
    Investment *investment = Investment::create(context);
    investment->setId(QUuid::createUuid());
    investment->setName(values.name);
    investment->setInvestmentType(values.investmentType);
    investment->setUnits(finiteAmount(values.units));
    investment->setBuyPrice(finiteAmount(values.buyPrice));
    const double current = finiteAmount(values.currentPrice);
    // Without a current price the buy price is used: five units bought at 20 start out worth 100,
    // with a gain of 0 instead of a total loss.
    investment->setCurrentPrice(current > 0 ? current : finiteAmount(values.buyPrice));
    investment->setBuyDate(values.buyDate);
    investment->setInvestedAmount(finiteAmount(values.investedAmount));
    investment->setInterestRate(finiteAmount(values.interestRate));
    investment->setMaturityDate(values.maturityDate);
    // Empty notes are stored as missing, not as an empty text.
    investment->setNotes(values.notes.isEmpty() ? std::nullopt : std::optional<QString>(values.notes));
    investment->setStatus(kActive);
    investment->setCreatedAt(Clock::now());
    return investment;
}

} // namespace ledger
