/*
 * Checks the typed investment inputs, converts them to numbers and publishes the outcome. The
 * selected type steers the flow: isMarketType decides which inputs canSave demands and whether
 * save computes the invested amount or reads it. The record is stored in m_result before the
 * callback and the signals run, so a listener can already read result().
 */
#include "finance/forms/InvestmentForm.h"

#include "platform/Clock.h"
#include "platform/NumberText.h"

#include <cmath>

// A missing maturity date becomes an invalid QVariant under a key that is still present, so
// readers must test the value, not the key.
QVariantMap InvestmentValues::toMap() const
{
    return {
        {QStringLiteral("name"), name},
        {QStringLiteral("investmentType"), investmentType},
        {QStringLiteral("units"), units},
        {QStringLiteral("buyPrice"), buyPrice},
        {QStringLiteral("currentPrice"), currentPrice},
        {QStringLiteral("buyDate"), buyDate},
        {QStringLiteral("investedAmount"), investedAmount},
        {QStringLiteral("interestRate"), interestRate},
        {QStringLiteral("maturityDate"), maturityDate ? QVariant(*maturityDate) : QVariant()},
        {QStringLiteral("notes"), notes},
    };
}

// Both dates come from one clock reading. Moving the buy date later does not move the maturity
// date with it.
InvestmentForm::InvestmentForm(QObject *parent)
    : EntryForm(parent)
    , m_buyDate(Clock::now())
    , m_maturityDate(m_buyDate.addSecs(defaultMaturitySecs))
{
}

InvestmentForm::~InvestmentForm() = default;

QString InvestmentForm::namePlaceholder() const
{
    static const QHash<QString, QString> examples{
        {QStringLiteral("stock"), QStringLiteral("e.g. Reliance Industries")},
        {QStringLiteral("mutualFund"), QStringLiteral("e.g. SBI Bluechip Fund")},
        {QStringLiteral("crypto"), QStringLiteral("e.g. Bitcoin")},
        {QStringLiteral("fixedDeposit"), QStringLiteral("e.g. SBI FD 2026")},
        {QStringLiteral("realEstate"), QStringLiteral("e.g. Flat in Mumbai")},
    };
    return examples.value(m_selectedType, QStringLiteral("Investment name"));
}

bool InvestmentForm::canSave() const
{
    if (isBlank(m_name))
        return false;
    // Market types need readable units and buy price. The current price is not checked here, and
    // save stores 0 when it does not parse.
    if (isMarketType()) {
        const auto units = parseAmount(m_units);
        const auto price = parseAmount(m_buyPrice);
        // Two readable numbers can still multiply past the largest double;
        // an infinite invested amount must not reach the portfolio.
        return units && price && std::isfinite(*units * *price);
    }
    return parseAmount(m_investedAmount).has_value();
}

QVariantList InvestmentForm::typeItems()
{
    // The value strings are the codes this class compares, so the three market codes must match
    // marketInvestmentTypes.
    const auto item = [](const char *value, const char *label, const char *icon) {
        return QVariantMap{{QStringLiteral("value"), QString::fromLatin1(value)},
                           {QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    };
    return {
        item("stock", "Stocks / ETFs", "chart.bar.fill"),
        item("mutualFund", "Mutual Fund / SIP", "dollarsign.circle.fill"),
        item("crypto", "Crypto", "bitcoinsign.circle.fill"),
        item("fixedDeposit", "Fixed Deposit / Bond", "lock.fill"),
        item("realEstate", "Real Estate", "house.fill"),
        item("other", "Other", "ellipsis.circle.fill"),
    };
}

void InvestmentForm::setBuyDay(int year, int month, int day)
{
    // When onDay yields no date, the held one stays.
    if (const auto picked = onDay(m_buyDate, year, month, day))
        setBuyDate(*picked);
}

void InvestmentForm::setMaturityDay(int year, int month, int day)
{
    if (const auto picked = onDay(m_maturityDate, year, month, day))
        setMaturityDate(*picked);
}

bool InvestmentForm::save()
{
    if (!canSave())
        return false;
    InvestmentValues values;
    values.name = trimmed(m_name);
    values.investmentType = m_selectedType;
    values.units = parseAmount(m_units).value_or(0.0);
    values.buyPrice = parseAmount(m_buyPrice).value_or(0.0);
    values.currentPrice = parseAmount(m_currentPrice).value_or(0.0);
    values.buyDate = m_buyDate;
    // For a market type, 10 units at 250 give 2500, whatever text is left in the invested amount
    // input. canSave has already refused a product that is not finite.
    values.investedAmount = isMarketType() ? values.units * values.buyPrice
                                           : parseAmount(m_investedAmount).value_or(0.0);
    values.interestRate = parseAmount(m_interestRate).value_or(0.0);
    // The switch keeps its state when the type changes, so the type is tested too; otherwise a
    // stock could carry a maturity date.
    if (m_selectedType == QLatin1String("fixedDeposit") && m_showMaturityDate)
        values.maturityDate = m_maturityDate;
    values.notes = m_notes;
    m_result = values;
    if (m_onAdd)
        m_onAdd(values);
    emit saved(values.toMap());
    emit finished();
    return true;
}
