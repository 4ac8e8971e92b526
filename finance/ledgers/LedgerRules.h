#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

class Bill;
class CreditCard;
class Expense;
class Investment;
class ObjectContext;
class Subscription;

// The rules of the three ledgers (bills, cards and subscriptions, holdings),
// in plain C++ over the store so tests and tools need no QML. The view
// models call these and only add lists and texts on top.
namespace ledger {

// ---- Months --------------------------------------------------------------

// The first instant of the month that holds `date`, in local time.
[[nodiscard]] QDateTime monthStart(const QDateTime &date);
// The first instant of the current month (from Clock).
[[nodiscard]] QDateTime startOfCurrentMonth();
// `month` moved by `delta` calendar months; always a first instant of a month.
[[nodiscard]] QDateTime addMonths(const QDateTime &month, int delta);

struct MonthWindow
{
    QDateTime start; // inclusive
    QDateTime end; // exclusive
};
[[nodiscard]] MonthWindow monthWindow(const QDateTime &month);

// ---- Amounts -------------------------------------------------------------

// A stored amount that is not finite reads as 0, so it cannot poison a sum.
[[nodiscard]] double finiteAmount(double value);
// Adds a term to a sum; non-finite terms are skipped and an overflowing sum
// stays at the largest finite value instead of becoming infinite.
[[nodiscard]] double addFinite(double sum, double term);

// "+12.5%", "-3.2%"; a value that rounds to zero reads "+0.0%", never "-0.0%".
[[nodiscard]] QString signedPercentText(double percent);
// "12.5", "-3.2", "0.0": one decimal without a plus sign, never "-0.0".
[[nodiscard]] QString oneDecimalText(double value);

// The finance pages' currency ("financeCurrencyCode", "INR" by default).
[[nodiscard]] QString currencyCode();
// An amount in that currency without fraction digits, as every ledger shows.
[[nodiscard]] QString moneyText(double amount, const QString &currencyCode);

// ---- Fetches -------------------------------------------------------------

// Bills by due day; cards and subscriptions oldest first.
[[nodiscard]] QList<Bill *> fetchBills(const ObjectContext &context);
[[nodiscard]] QList<CreditCard *> fetchCreditCards(const ObjectContext &context);
[[nodiscard]] QList<Subscription *> fetchSubscriptions(const ObjectContext &context);
// Active holdings, newest first.
[[nodiscard]] QList<Investment *> fetchActiveHoldings(const ObjectContext &context);
// Active holdings bought in the month of `month`, oldest buy first.
[[nodiscard]] QList<Investment *> fetchHoldingsBoughtIn(const ObjectContext &context, const QDateTime &month);

// ---- Bills ---------------------------------------------------------------

// "bill-payment:" and the bill's id in upper-case 8-4-4-4-12 form; writing
// and querying must produce the same text.
[[nodiscard]] QString billPaymentTag(const std::optional<QUuid> &billId);

// The day a bill due on `dueDay` is paid in the month of `month`: a due day
// past the month's end falls on its last day. Midnight local time; `month`
// itself when no such day can be formed (a due day below 1).
[[nodiscard]] QDateTime billPaymentDate(int dueDay, const QDateTime &month);

// Bills store "credit card" with a space; expenses speak "creditCard". The
// payment expense must use the expense vocabulary or every page that reads
// expenses would miss it as card spending. A missing method is "cash".
[[nodiscard]] QString expensePaymentMethodForBill(const std::optional<QString> &billMethod);

[[nodiscard]] bool isBillPaid(const ObjectContext &context, const Bill &bill, const QDateTime &month);
// Which bills were paid in the month of `month`, read from the month's
// expenses in one pass: asking isBillPaid for every bill walks the month
// once per bill, and both grow with the store. Answers as isBillPaid does.
class MonthBillPayments
{
public:
    MonthBillPayments(const ObjectContext &context, const QDateTime &month);
    [[nodiscard]] bool isPaid(const Bill &bill) const;

private:
    QSet<QString> m_tags;
};
// Records one payment expense of the bill in the month of `month`; `cards`
// resolve the bill's card for its statement rule. Does not save.
Expense *markBillPaid(ObjectContext &context, const Bill &bill, const QDateTime &month,
                      const QList<CreditCard *> &cards);
// Deletes every payment of the bill in that month (only that month). Returns
// how many went. Does not save.
int unmarkBillPaid(ObjectContext &context, const Bill &bill, const QDateTime &month);
[[nodiscard]] double totalMonthly(const QList<Bill *> &bills);

// 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 22nd, 23rd, 31st.
[[nodiscard]] QString ordinalString(int n);
[[nodiscard]] QString billCategoryIcon(const QString &category);
// "Debit", "Credit Card": each word with its first letter in upper case and
// the rest in lower case.
[[nodiscard]] QString capitalisedWords(const QString &text);
// What a bill's subtitle ends with after its due text: the card's name for
// a card bill whose card is known ("Card" when it has no name), the method's
// words for anything but cash, nothing for cash. `isCard` tells the view to
// draw it in the card colour.
struct BillMethodText
{
    QString text;
    bool isCard = false;
};
[[nodiscard]] BillMethodText billMethodText(const Bill &bill, const QList<CreditCard *> &cards);

// ---- Cards and subscriptions ---------------------------------------------

// What was charged to the card in the current month (dated from its first
// instant up to the next month's); later-dated expenses belong to their own
// months. 0 for a card without an id.
[[nodiscard]] double cardSpendThisMonth(const ObjectContext &context, const CreditCard &card);
// What the card's next statement bills: expenses billed in the next month or
// any later one.
[[nodiscard]] double cardBilledThisMonth(const ObjectContext &context, const CreditCard &card);
// Both figures for every card that has any, by card id, from one pass over
// the expenses: a page of many cards must not scan them once per card.
struct CardFigures
{
    double spendThisMonth = 0;
    double billedThisMonth = 0;
};
[[nodiscard]] QHash<QUuid, CardFigures> cardFigures(const ObjectContext &context);
[[nodiscard]] CreditCard *creditCardWithID(const ObjectContext &context, const std::optional<QUuid> &id);

// "monthly" when missing.
[[nodiscard]] QString billingCycleOf(const Subscription &subscription);
[[nodiscard]] double monthlyEquivalent(double price, const QString &billingCycle);
[[nodiscard]] double monthlyEquivalent(const Subscription &subscription);
// Active when its status is "active" or missing.
[[nodiscard]] bool isSubscriptionActive(const Subscription &subscription);
[[nodiscard]] double monthlySubscriptionTotal(const QList<Subscription *> &subscriptions);
// Pausing turns "active" (or missing) into "paused"; anything else resumes.
[[nodiscard]] QString toggledSubscriptionStatus(const Subscription &subscription);

struct NewSubscription
{
    QString name;
    double price = 0;
    QString billingCycle;
    QDateTime renewalDate;
    QString paymentMethod;
    std::optional<QUuid> cardId;
};
// Inserts the subscription and its first fixed expense. A card id is kept
// only for "creditCard": a cash or debit subscription charged to a card would
// count as that card's spending. Does not save.
Subscription *addSubscription(ObjectContext &context, const NewSubscription &values);

// ---- Holdings ------------------------------------------------------------

// "stock" when missing.
[[nodiscard]] QString investmentTypeOf(const Investment &investment);
// Valued by units and prices: "stock", "mutualFund", "crypto".
[[nodiscard]] bool isMarketType(const QString &type);
// Active when its status is exactly "active" or missing; the empty text is not.
[[nodiscard]] bool isActiveHolding(const std::optional<QString> &status);
[[nodiscard]] QString investmentTypeIcon(const QString &type);
[[nodiscard]] QString investmentTypeName(const QString &type);

inline constexpr double secondsPerYear = 31'557'600.0;
inline constexpr double shortestReturnYears = 30.0 / 365.25;

[[nodiscard]] double investedValue(const Investment &investment);
// Market holdings: units x current price. Fixed deposits: simple interest on
// the invested amount for the years held; one bought in the future is worth
// what was invested. Others: the current price when above 0, else the
// invested amount.
[[nodiscard]] double currentValue(const Investment &investment, const QDateTime &now);
// Percent per year from the invested and the current value (the same value
// the gain uses), for holdings held at least 30 days with something invested.
[[nodiscard]] std::optional<double> annualizedReturn(const Investment &investment, const QDateTime &now);
// (current - invested) / invested x 100; 0 when nothing was invested.
[[nodiscard]] double gainPercent(double invested, double current);
[[nodiscard]] double totalInvested(const QList<Investment *> &holdings);
[[nodiscard]] double portfolioValue(const QList<Investment *> &holdings, const QDateTime &now);

struct NewInvestment
{
    QString name;
    QString investmentType;
    double units = 0;
    double buyPrice = 0;
    double currentPrice = 0;
    QDateTime buyDate;
    double investedAmount = 0;
    double interestRate = 0;
    std::optional<QDateTime> maturityDate;
    QString notes;
};
// Inserts an active holding; a current price of 0 or less takes the buy
// price. Does not save.
Investment *addInvestment(ObjectContext &context, const NewInvestment &values);

} // namespace ledger
