#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The small text rules shared by the goals page, its rows and cards and the
// goal editor. Kept apart from the views so that every rule can be checked
// without a window.
class GoalTexts
{
public:
    static inline const QString untitled = QStringLiteral("Untitled Goal");
    static inline const QString defaultCategory = QStringLiteral("Personal");
    static inline const QString defaultColorHex = QStringLiteral("#8B5CF6");
    // Seven U+2022 bullets.
    static inline const QString maskedTitle = QString(7, QChar(0x2022));

    // Categories follow the app's one text order (platform/TextOrder.h).
    [[nodiscard]] static bool canonicallyEqual(const QString &a, const QString &b);
    [[nodiscard]] static bool codePointLess(const QString &a, const QString &b);
    // Distinct categories (canonically) in code-point order.
    [[nodiscard]] static QStringList sortedCategories(const QStringList &categories);

    // A title with only spaces and tabs counts as blank; line breaks do not.
    [[nodiscard]] static bool isBlankTitle(const QString &title);

    // A goal can be saved with a title that is not blank and, when it needs
    // money, a target that is empty (none) or readable: an amount it cannot
    // read ("1 000", "12,50", "1e308") keeps Create disabled rather than
    // being stored as 0.
    [[nodiscard]] static bool canSaveGoal(const QString &title, bool needsMoney, const QString &amountText);

    // The money target as typed: the whole text must be one number (sign,
    // digits, point, exponent, or a hexadecimal float). Anything else, and
    // infinity or not-a-number, gives none.
    [[nodiscard]] static std::optional<double> parseAmount(const QString &text);
    // The standard text of a double: shortest round-trip digits, always with
    // a fraction or an exponent (100000.0, 2500.5, 1e+16).
    [[nodiscard]] static QString standardDoubleText(double value);

    // Truncation toward zero for figures shown as whole numbers; a value that
    // is not finite or lies outside 64 bits is clamped so that drawing never
    // fails on a strange stored amount.
    [[nodiscard]] static qint64 truncatedWhole(double value);

    // "Overdue by 3d", "Due today", "Due tomorrow", "Due in 12 days".
    [[nodiscard]] static QString cardDeadlineText(int days);
    // "Overdue" below 0, else "Due in <d>d".
    [[nodiscard]] static QString rowDeadlineText(int days);
};
