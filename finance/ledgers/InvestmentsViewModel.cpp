/*
 * Turns stored holdings into what an investments page shows. Two fetches go through the ledger
 * rules, one for active holdings and one for those bought in the selected month, and each result
 * is kept as a pointer list and poured into its own row model. Totals are not stored: the getters
 * work them out from the fetched list and the clock when they are read. Adding or deleting changes
 * the context first, then saves, then refetches both lists. The same refetch follows a change to
 * an Investment in the context or to the currency setting.
 */
#include "finance/ledgers/InvestmentsViewModel.h"

#include "finance/ledgers/LedgerRules.h"
#include "model/Investment.h"
#include "model/PersistenceController.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/Formatting.h"
#include "platform/UserDefaults.h"
#include "platform/store/ObjectContext.h"

InvestmentsViewModel::InvestmentsViewModel(QObject *parent)
    : InvestmentsViewModel(PersistenceController::shared().viewContext(), parent)
{
}

// The month and the currency are set in the initialiser list because the fetches at the end of the
// body need them: the monthly fetch asks for that month, and each row carries a copy of the
// currency. A null context is accepted and leaves both lists empty.
InvestmentsViewModel::InvestmentsViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_selectedMonth(ledger::startOfCurrentMonth())
    , m_currencyCode(ledger::currencyCode())
{
    // These are the roles a delegate can read. The rows also carry "value", "gain", "annual" and
    // "currency", which are not roles but the inputs of the computed fields below; renaming one of
    // them in rowsFor means renaming it here too.
    const QByteArrayList roles = {"key",        "name",      "typeName",  "icon",         "returnText",
                                  "returnNegative", "valueText", "gainText", "gainNegative"};
    m_holdingRows = new KeyedRowsModel(roles, this);
    m_monthlyRows = new KeyedRowsModel(roles, this);
    for (KeyedRowsModel *model : {m_holdingRows, m_monthlyRows}) {
        // An annual return of 12.34 reads "· 12.3% p.a."; a holding without one carries an invalid
        // variant and gets an empty text.
        model->setComputedField("returnText", [](const QVariantMap &row) {
            const QVariant annual = row.value(QStringLiteral("annual"));
            return annual.isValid()
                       ? QVariant(QStringLiteral("\u00B7 ") + ledger::oneDecimalText(annual.toDouble())
                                  + QStringLiteral("% p.a."))
                       : QVariant(QString());
        });
        // The sign is read from the rounded text, so colour and figure agree: -0.04 is shown as
        // 0.0 and does not count as negative, while -0.06 is shown as -0.1 and does.
        model->setComputedField("returnNegative", [](const QVariantMap &row) {
            const QVariant annual = row.value(QStringLiteral("annual"));
            return annual.isValid() && ledger::oneDecimalText(annual.toDouble()).startsWith(u'-');
        });
        model->setComputedField("valueText", [](const QVariantMap &row) {
            return ledger::moneyText(row.value(QStringLiteral("value")).toDouble(),
                                     row.value(QStringLiteral("currency")).toString());
        });
        model->setComputedField("gainText", [](const QVariantMap &row) {
            return ledger::signedPercentText(row.value(QStringLiteral("gain")).toDouble());
        });
        // Follows the shown text as well: a gain of -0.04 reads "+0.0%" and is not negative.
        model->setComputedField("gainNegative", [](const QVariantMap &row) {
            return ledger::signedPercentText(row.value(QStringLiteral("gain")).toDouble()).startsWith(u'-');
        });
    }
    if (m_context) {
        connect(m_context, &ObjectContext::objectsDidChange, this, [this](const ObjectChanges &changes) {
            if (changes.touches<Investment>())
                refresh();
        });
    }
    // The signal reports changes of other keys too, hence the test. The new code must be stored
    // before the refresh, since rowsFor copies it into the rows and the total texts read it again
    // once changed() is emitted.
    connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString &key) {
        if (key == SettingsKeys::financeCurrencyCode) {
            m_currencyCode = ledger::currencyCode();
            refresh();
        }
    });
    // Comes last because both fetches write into the models made above.
    fetchInvestments();
    fetchMonthlyInvestments();
}

QString InvestmentsViewModel::monthTitle() const
{
    return Formatting::date(m_selectedMonth, QStringLiteral("MMMM yyyy"));
}

QString InvestmentsViewModel::portfolioValueText() const
{
    return ledger::moneyText(portfolioValue(), m_currencyCode);
}

QString InvestmentsViewModel::overallReturnText() const
{
    return ledger::signedPercentText(overallReturn());
}

QString InvestmentsViewModel::investedText() const
{
    return ledger::moneyText(totalInvested(), m_currencyCode);
}

QString InvestmentsViewModel::profitText() const
{
    return ledger::moneyText(portfolioValue() - totalInvested(), m_currencyCode);
}

double InvestmentsViewModel::totalInvested() const
{
    return ledger::totalInvested(m_investments);
}

// Reads the clock at each call, so a fixed deposit's share of the total grows between calls
// without a refetch, while the value in its row stays as it was when rowsFor ran.
double InvestmentsViewModel::portfolioValue() const
{
    return ledger::portfolioValue(m_investments, Clock::now());
}

double InvestmentsViewModel::overallReturn() const
{
    return ledger::gainPercent(totalInvested(), portfolioValue());
}

double InvestmentsViewModel::currentValue(const Investment &investment) const
{
    return ledger::currentValue(investment, Clock::now());
}

std::optional<double> InvestmentsViewModel::annualizedReturn(const Investment &investment) const
{
    return ledger::annualizedReturn(investment, Clock::now());
}

// The list is replaced before changed() is emitted, so whoever reads the totals in answer to the
// signal gets the new figures.
void InvestmentsViewModel::fetchInvestments()
{
    m_investments = m_context ? ledger::fetchActiveHoldings(*m_context) : QList<Investment *>();
    m_holdingRows->setRows(rowsFor(m_investments));
    emit changed();
}

void InvestmentsViewModel::fetchMonthlyInvestments()
{
    m_monthlyInvestments =
        m_context ? ledger::fetchHoldingsBoughtIn(*m_context, m_selectedMonth) : QList<Investment *>();
    m_monthlyRows->setRows(rowsFor(m_monthlyInvestments));
    emit changed();
}

void InvestmentsViewModel::refresh()
{
    fetchInvestments();
    fetchMonthlyInvestments();
}

// Moves by whole months and refetches the monthly list alone, as the active holdings do not depend
// on the month. A delta of 0 or a date out of range leaves everything as it is. Listeners to
// selectedMonthChanged() run while the old monthly rows are still in place; changed() follows once
// they are replaced.
void InvestmentsViewModel::changeMonth(int delta)
{
    const QDateTime month = ledger::addMonths(m_selectedMonth, delta);
    if (!month.isValid() || month == m_selectedMonth)
        return;
    m_selectedMonth = month;
    emit selectedMonthChanged();
    fetchMonthlyInvestments();
}

void InvestmentsViewModel::saveNewInvestment(const QString &name, const QString &investmentType, double units,
                                             double buyPrice, double currentPrice, const QDateTime &buyDate,
                                             double investedAmount, double interestRate,
                                             const QDateTime &maturityDate, const QString &notes)
{
    if (!m_context)
        return;
    // The braces fill the values by position, so their order has to match the members of the
    // ledger's struct.
    ledger::addInvestment(*m_context, {name, investmentType, units, buyPrice, currentPrice, buyDate, investedAmount,
                                       interestRate,
                                       maturityDate.isValid() ? std::optional<QDateTime>(maturityDate) : std::nullopt,
                                       notes});
    save();
    refresh();
}

void InvestmentsViewModel::deleteInvestment(const QString &key)
{
    // The key is the decimal object id that rowsFor wrote into the row. Text that is not a number
    // parses as 0, and an id that finds no Investment ends the call before anything is deleted or
    // saved.
    Investment *holding = m_context ? m_context->objectWithId<Investment>(key.toULongLong()) : nullptr;
    if (!holding)
        return;
    m_context->deleteObject(holding);
    save();
    // Needed after a delete: until the refetch both lists may still hold the pointer of the
    // deleted holding.
    refresh();
}

// Builds one row per holding, in the order given, with a single reading of the clock so that all
// rows are valued at the same instant.
QList<QVariantMap> InvestmentsViewModel::rowsFor(const QList<Investment *> &holdings) const
{
    // In UTC: the rules only measure how long each holding was held, and a
    // local date-time is turned into an instant afresh at every use.
    const QDateTime now = Clock::now().toUTC();
    QList<QVariantMap> rows;
    rows.reserve(holdings.size());
    for (const Investment *h : holdings) {
        const QString type = ledger::investmentTypeOf(*h);
        const double value = ledger::currentValue(*h, now);
        // Stays empty when no yearly rate can be given, and goes into the row as an invalid
        // variant rather than 0, which would read as a real return of 0.0%.
        const std::optional<double> annual = ledger::annualizedReturn(*h, now);
        // The figures, not their texts: a portfolio holds hundreds of
        // holdings and the page shows a few, so the texts are made as rows
        // come into view (see the computed fields). The currency is carried
        // so that a change of it reaches the rows shown.
        rows.append({
            {QStringLiteral("key"), QString::number(h->objectId())},
            {QStringLiteral("name"), h->name().value_or(QStringLiteral("Untitled"))},
            {QStringLiteral("typeName"), ledger::investmentTypeName(type)},
            {QStringLiteral("icon"), ledger::investmentTypeIcon(type)},
            {QStringLiteral("value"), value},
            {QStringLiteral("gain"), ledger::gainPercent(ledger::investedValue(*h), value)},
            {QStringLiteral("annual"), annual ? QVariant(*annual) : QVariant()},
            {QStringLiteral("currency"), m_currencyCode},
        });
    }
    return rows;
}

void InvestmentsViewModel::save()
{
    // A failed save stays pending in the context and goes out with the next.
    if (m_context)
        m_context->save();
}
