#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The finance section's small rules: its tabs, month windows, typed amounts
// and the amount texts every finance page shares.

// The five tabs of the finance section, in the order the bar shows them.
enum class FinanceTab { Overview, CashFlow, Commitments, Investments, Bills };

class FinanceTabs
{
public:
    [[nodiscard]] static QList<FinanceTab> allCases();
    // The title shown on the tab is its raw value.
    [[nodiscard]] static QString rawValue(FinanceTab tab);
    [[nodiscard]] static QString icon(FinanceTab tab);
    // No tab for any text but the five raw values (exact, case-sensitive).
    [[nodiscard]] static std::optional<FinanceTab> fromRawValue(const QString &text);
};

class FinanceMonths
{
public:
    // Day 1, 00:00 of the month of `date` (local calendar), moved by
    // `offset` months; the year follows (December + 1 is January).
    [[nodiscard]] static QDateTime monthStart(const QDateTime &date, int offset = 0);
    // "December 2025" in the user's language.
    [[nodiscard]] static QString monthTitle(const QDateTime &month);
};

class FinanceAmounts
{
public:
    // A typed amount, used exactly as typed: white space before or after the
    // number makes it fail, as do grouping separators, a decimal comma and
    // any spelling of infinity or not-a-number (such a value would poison
    // every balance it reached).
    [[nodiscard]] static std::optional<double> parseTyped(const QString &text);
    // Whole amounts in the finance currency (overview, first-run sheet).
    [[nodiscard]] static QString whole(double amount, const QString &currencyCode);
    // Exactly two fraction digits (the Monthly Allocations page).
    [[nodiscard]] static QString cents(double amount, const QString &currencyCode);
    // "Mar 1" in the user's language.
    [[nodiscard]] static QString shortDay(const QDateTime &date);
};
