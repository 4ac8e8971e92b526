#pragma once

#include "calendar/KeyedRowsModel.h"
#include "finance/OverviewFigures.h"
#include "platform/store/ObjectContext.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class BankAccount;
class CreditCard;

// The finance overview: net worth, this month's flow, the bank accounts,
// six months of income and spending, and the health score. It does not
// follow the store: the figures change when a loader runs (the page
// appearing, the refresh button, a write on the page).
class OverviewViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedRowsModel *bankAccounts READ bankAccounts CONSTANT)
    Q_PROPERTY(QString currencyCode READ currencyCode NOTIFY figuresChanged)
    Q_PROPERTY(double totalBankBalance READ totalBankBalance NOTIFY figuresChanged)
    Q_PROPERTY(double totalInvestmentValue READ totalInvestmentValue NOTIFY figuresChanged)
    Q_PROPERTY(double pendingCCBills READ pendingCCBills NOTIFY figuresChanged)
    Q_PROPERTY(double thisMonthIncome READ thisMonthIncome NOTIFY figuresChanged)
    Q_PROPERTY(double thisMonthFixed READ thisMonthFixed NOTIFY figuresChanged)
    Q_PROPERTY(double thisMonthDynamic READ thisMonthDynamic NOTIFY figuresChanged)
    Q_PROPERTY(double monthlySubsCost READ monthlySubsCost NOTIFY figuresChanged)
    Q_PROPERTY(double netWorth READ netWorth NOTIFY figuresChanged)
    Q_PROPERTY(double thisMonthNet READ thisMonthNet NOTIFY figuresChanged)
    Q_PROPERTY(double spendable READ spendable NOTIFY figuresChanged)
    Q_PROPERTY(QString totalBankBalanceText READ totalBankBalanceText NOTIFY figuresChanged)
    Q_PROPERTY(QString netWorthText READ netWorthText NOTIFY figuresChanged)
    Q_PROPERTY(QString thisMonthNetText READ thisMonthNetText NOTIFY figuresChanged)
    Q_PROPERTY(QString spendableText READ spendableText NOTIFY figuresChanged)
    // [{monthLabel, income, spend}], oldest first.
    Q_PROPERTY(QVariantList sixMonthFlow READ sixMonthFlow NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList flowIncome READ flowIncome NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList flowSpend READ flowSpend NOTIFY figuresChanged)
    // Round values of the chart's axis, from 0 up.
    Q_PROPERTY(QVariantList axisTicks READ axisTicks NOTIFY figuresChanged)
    Q_PROPERTY(double axisMax READ axisMax NOTIFY figuresChanged)
    Q_PROPERTY(qint64 healthScore READ healthScore NOTIFY figuresChanged)
    Q_PROPERTY(qint64 savingsRateScore READ savingsRateScore NOTIFY figuresChanged)
    Q_PROPERTY(qint64 subscriptionRatioScore READ subscriptionRatioScore NOTIFY figuresChanged)
    Q_PROPERTY(qint64 investmentRatioScore READ investmentRatioScore NOTIFY figuresChanged)
    Q_PROPERTY(qint64 diversificationScore READ diversificationScore NOTIFY figuresChanged)
public:
    explicit OverviewViewModel(QObject *parent = nullptr);
    explicit OverviewViewModel(ObjectContext *context, QObject *parent = nullptr);

    [[nodiscard]] KeyedRowsModel *bankAccounts() const { return m_bankRows; }
    [[nodiscard]] QString currencyCode() const { return m_currencyCode; }
    [[nodiscard]] double totalBankBalance() const;
    [[nodiscard]] double totalInvestmentValue() const { return m_totalInvestmentValue; }
    [[nodiscard]] double pendingCCBills() const { return m_pendingCCBills; }
    [[nodiscard]] double thisMonthIncome() const { return m_thisMonth.income; }
    [[nodiscard]] double thisMonthFixed() const { return m_thisMonth.fixed; }
    [[nodiscard]] double thisMonthDynamic() const { return m_thisMonth.dynamic; }
    [[nodiscard]] double monthlySubsCost() const { return m_monthlySubsCost; }
    // No cash reserve enters it.
    [[nodiscard]] double netWorth() const;
    [[nodiscard]] double thisMonthNet() const;
    // Dynamic spending is not taken off.
    [[nodiscard]] double spendable() const;
    [[nodiscard]] QString totalBankBalanceText() const;
    [[nodiscard]] QString netWorthText() const;
    [[nodiscard]] QString thisMonthNetText() const;
    [[nodiscard]] QString spendableText() const;
    [[nodiscard]] QVariantList sixMonthFlow() const;
    [[nodiscard]] QVariantList flowIncome() const;
    [[nodiscard]] QVariantList flowSpend() const;
    [[nodiscard]] QVariantList axisTicks() const;
    [[nodiscard]] double axisMax() const;
    [[nodiscard]] const QList<MonthlyFlowPoint> &flowPoints() const { return m_flow; }
    [[nodiscard]] qint64 healthScore() const { return m_scores.healthScore; }
    [[nodiscard]] qint64 savingsRateScore() const { return m_scores.savingsRateScore; }
    [[nodiscard]] qint64 subscriptionRatioScore() const { return m_scores.subscriptionRatioScore; }
    [[nodiscard]] qint64 investmentRatioScore() const { return m_scores.investmentRatioScore; }
    [[nodiscard]] qint64 diversificationScore() const { return m_scores.diversificationScore; }

    // Every figure, in the order the score needs them.
    // The bars of one series (0 income, 1 spend) in a plot of that size.
    Q_INVOKABLE QString barsPath(int series, double width, double height) const;
    // An axis value as the chart labels it ("2,500", "10K").
    Q_INVOKABLE QString axisLabel(double value) const;

    // What the entry sheets offer and start from (as the sheets take them).
    Q_INVOKABLE QVariantList creditCardChoices() const;
    Q_INVOKABLE QVariantMap bankAccountValues(const QString &key) const;

    Q_INVOKABLE void loadAll();
    Q_INVOKABLE void loadBankAccounts();

    // Writers: each saves and reloads. None touches a bank balance.
    Q_INVOKABLE void addBankAccount(const QString &name, double balance);
    Q_INVOKABLE void updateBankAccount(const QString &key, const QString &name, double balance);
    // At once, without asking; records that name the account keep its id.
    Q_INVOKABLE void deleteBankAccount(const QString &key);
    // {title, amount, date, paymentMethod, notes}
    Q_INVOKABLE void insertIncome(const QVariantMap &values);
    // As the expense sheet hands it back; billed by the page's cards.
    Q_INVOKABLE void insertExpense(const QVariantMap &values);
    // {name, investmentType, units, buyPrice, currentPrice, buyDate,
    //  investedAmount, interestRate, maturityDate, notes}
    Q_INVOKABLE void insertInvestment(const QVariantMap &values);

    [[nodiscard]] ObjectContext *context() const { return m_context; }
    [[nodiscard]] const QList<CreditCard *> &creditCards() const { return m_cards; }

signals:
    void figuresChanged();

private:
    [[nodiscard]] BankAccount *accountForKey(const QString &key) const;

    QPointer<ObjectContext> m_context;
    KeyedRowsModel *m_bankRows = nullptr;
    QList<BankAccount *> m_accounts;
    QList<CreditCard *> m_cards; // as the page was shown: the expense sheet's cards
    QString m_currencyCode;
    double m_totalInvestmentValue = 0;
    double m_pendingCCBills = 0;
    ThisMonthFlow m_thisMonth;
    double m_monthlySubsCost = 0;
    QList<MonthlyFlowPoint> m_flow;
    HealthScores m_scores;
};
