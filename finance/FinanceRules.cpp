/*
 * Keeps one table of tabs that the listing, title, icon and reverse lookups all read, so they
 * cannot disagree. The month and amount helpers hold no state: they check or normalise their
 * input, then leave the wording to Formatting and the number reading to parseAmount.
 */
#include "finance/FinanceRules.h"

#include "platform/Formatting.h"
#include "platform/NumberText.h"

#include <array>

namespace {

struct TabInfo
{
    FinanceTab tab;
    const char *rawValue;
    const char *icon;
};

// Titles are matched as text by fromRawValue and need not resemble the enumerator: CashFlow is
// found by "Monthly Allocations".
constexpr std::array<TabInfo, 5> kTabs{{
    {FinanceTab::Overview, "Overview", "chart.pie.fill"},
    {FinanceTab::CashFlow, "Monthly Allocations", "arrow.up.arrow.down"},
    {FinanceTab::Commitments, "Commitments", "lock.fill"},
    {FinanceTab::Investments, "Investments", "chart.line.uptrend.xyaxis"},
    {FinanceTab::Bills, "Bills", "doc.text.fill"},
}};

const TabInfo &info(FinanceTab tab)
{
    for (const TabInfo &t : kTabs)
        if (t.tab == tab)
            return t;
    // Reached only by a value cast from outside the enum, which is then treated as Overview.
    return kTabs.front();
}

} // namespace

QList<FinanceTab> FinanceTabs::allCases()
{
    QList<FinanceTab> tabs;
    for (const TabInfo &t : kTabs)
        tabs.append(t.tab);
    return tabs;
}

QString FinanceTabs::rawValue(FinanceTab tab)
{
    return QString::fromLatin1(info(tab).rawValue);
}

QString FinanceTabs::icon(FinanceTab tab)
{
    return QString::fromLatin1(info(tab).icon);
}

std::optional<FinanceTab> FinanceTabs::fromRawValue(const QString &text)
{
    for (const TabInfo &t : kTabs)
        if (text == QLatin1String(t.rawValue))
            return t.tab;
    return std::nullopt;
}

QDateTime FinanceMonths::monthStart(const QDateTime &date, int offset)
{
    const QDate day = date.date();
    if (!day.isValid())
        return {};
    // Going to day 1 before adding months avoids short-month trouble: 31 January with offset 1
    // gives 1 February. startOfDay also copes with zones where a clock change skips midnight.
    return QDate(day.year(), day.month(), 1).addMonths(offset).startOfDay();
}

QString FinanceMonths::monthTitle(const QDateTime &month)
{
    return Formatting::dateFromSkeleton(month, QStringLiteral("yMMMM"));
}

std::optional<double> FinanceAmounts::parseTyped(const QString &text)
{
    // Tested before parseAmount sees the text, so "12.50 " fails here; checking empty first keeps
    // front() and back() valid.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    return parseAmount(text);
}

QString FinanceAmounts::whole(double amount, const QString &currencyCode)
{
    return Formatting::money(amount, currencyCode, 0);
}

QString FinanceAmounts::cents(double amount, const QString &currencyCode)
{
    return Formatting::money(amount, currencyCode, 2);
}

QString FinanceAmounts::shortDay(const QDateTime &date)
{
    // A skeleton names only the fields wanted; the locale decides their order and punctuation.
    return Formatting::dateFromSkeleton(date, QStringLiteral("MMMd"));
}
