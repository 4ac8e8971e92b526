/*
 * Offers holdings to QML as two row models and a set of texts computed on reading. The model
 * pointers are constant and only their rows change, while one signal announces the figures and
 * another the month. Each fetch replaces a pointer list and its rows together, and the totals are
 * derived from the active list, so they are as fresh as the last fetch. Objects belong to the
 * context; this class borrows them.
 */
#pragma once

#include "calendar/KeyedRowsModel.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Investment;
class ObjectContext;

// The Investments tab: the active holdings valued by type with the
// portfolio's totals, and the holdings bought in one selected month.
class InvestmentsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedRowsModel *holdingRows READ holdingRows CONSTANT)
    Q_PROPERTY(KeyedRowsModel *monthlyRows READ monthlyRows CONSTANT)
    Q_PROPERTY(QDateTime selectedMonth READ selectedMonth NOTIFY selectedMonthChanged)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY selectedMonthChanged)
    Q_PROPERTY(QString portfolioValueText READ portfolioValueText NOTIFY changed)
    Q_PROPERTY(QString overallReturnText READ overallReturnText NOTIFY changed)
    Q_PROPERTY(bool overallReturnNegative READ overallReturnNegative NOTIFY changed)
    Q_PROPERTY(QString investedText READ investedText NOTIFY changed)
    Q_PROPERTY(QString profitText READ profitText NOTIFY changed)
    Q_PROPERTY(bool profitNegative READ profitNegative NOTIFY changed)
    Q_PROPERTY(int holdingCount READ holdingCount NOTIFY changed)
public:
    explicit InvestmentsViewModel(QObject *parent = nullptr);
    explicit InvestmentsViewModel(ObjectContext *context, QObject *parent = nullptr);

    [[nodiscard]] KeyedRowsModel *holdingRows() const { return m_holdingRows; }
    [[nodiscard]] KeyedRowsModel *monthlyRows() const { return m_monthlyRows; }
    [[nodiscard]] QDateTime selectedMonth() const { return m_selectedMonth; }
    [[nodiscard]] QString monthTitle() const;
    [[nodiscard]] QString portfolioValueText() const;
    [[nodiscard]] QString overallReturnText() const;
    // Taken from the rounded text: a return of -0.04 is shown as "+0.0%" and so is not negative
    // here.
    [[nodiscard]] bool overallReturnNegative() const { return overallReturnText().startsWith(u'-'); }
    [[nodiscard]] QString investedText() const;
    [[nodiscard]] QString profitText() const;
    // Compares the figures and not their texts: 900 against 1000 invested is negative, equal
    // amounts are not.
    [[nodiscard]] bool profitNegative() const { return portfolioValue() < totalInvested(); }
    [[nodiscard]] int holdingCount() const { return int(m_investments.size()); }

    // Borrowed pointers. The next fetch replaces the list, so callers should not keep the
    // reference's contents across a refresh.
    [[nodiscard]] const QList<Investment *> &investments() const { return m_investments; }
    [[nodiscard]] const QList<Investment *> &monthlyInvestments() const { return m_monthlyInvestments; }
    [[nodiscard]] double totalInvested() const;
    [[nodiscard]] double portfolioValue() const;
    // (value - invested) / invested x 100, 0 with nothing invested.
    [[nodiscard]] double overallReturn() const;
    [[nodiscard]] double currentValue(const Investment &investment) const;
    // Empty without a buy date, when held for less than the ledger's shortest period, with nothing
    // invested, or when the result is not finite.
    [[nodiscard]] std::optional<double> annualizedReturn(const Investment &investment) const;

    Q_INVOKABLE void fetchInvestments();
    Q_INVOKABLE void fetchMonthlyInvestments();
    // What the page does each time it is shown.
    Q_INVOKABLE void refresh();
    // Counts in months and may be negative; from January, -1 leads to December of the year before.
    Q_INVOKABLE void changeMonth(int delta);
    Q_INVOKABLE void previousMonth() { changeMonth(-1); }
    Q_INVOKABLE void nextMonth() { changeMonth(1); }
    // The investment sheet's result, in its order; an invalid maturity date
    // means none.
    Q_INVOKABLE void saveNewInvestment(const QString &name, const QString &investmentType, double units,
                                       double buyPrice, double currentPrice, const QDateTime &buyDate,
                                       double investedAmount, double interestRate, const QDateTime &maturityDate,
                                       const QString &notes);
    // Takes the "key" role of a row, not a position in the list.
    Q_INVOKABLE void deleteInvestment(const QString &key);

signals:
    // Emitted when the month really moved, before its holdings are fetched.
    void selectedMonthChanged();
    // Emitted after each fetch of either list, even if no figure differs, so one refresh() emits
    // it twice.
    void changed();

private:
    [[nodiscard]] QList<QVariantMap> rowsFor(const QList<Investment *> &holdings) const;
    void save();

    // Becomes null by itself when the context is destroyed, which is why the methods test it
    // before use.
    QPointer<ObjectContext> m_context;
    // Both models are children of this object, made once in the constructor and refilled from then
    // on.
    KeyedRowsModel *m_holdingRows = nullptr;
    KeyedRowsModel *m_monthlyRows = nullptr;
    QList<Investment *> m_investments;
    QList<Investment *> m_monthlyInvestments;
    // Kept at the start of a local month, by the constructor and by changeMonth.
    QDateTime m_selectedMonth;
    // A copy of the setting, renewed when its key changes. It must be current before rows are
    // built.
    QString m_currencyCode;
};
