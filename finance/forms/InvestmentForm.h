/*
 * Declares the investment record and the form object that QML binds to. Numeric inputs stay as
 * text while they are edited, and save parses them into an InvestmentValues. That record then
 * leaves by three routes: the result() accessor, the setOnAdd callback and the saved signal. The
 * computed properties name the same changed signal as the inputs they depend on, so bindings read
 * them again after an edit.
 */
#pragma once

#include "finance/forms/EntryForm.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// A finished entry as save builds it, with the name trimmed and the numbers already parsed.
struct InvestmentValues
{
    QString name;
    QString investmentType;
    // Units and both prices are read from their inputs whatever the type, with 0 where the text
    // does not parse.
    double units = 0;
    double buyPrice = 0;
    double currentPrice = 0;
    QDateTime buyDate;
    // Units times buy price for a market type, otherwise the amount typed.
    double investedAmount = 0;
    double interestRate = 0;
    // Set for a fixed deposit whose maturity switch is on, and empty in other cases.
    std::optional<QDateTime> maturityDate;
    QString notes;

    [[nodiscard]] QVariantMap toMap() const;
};

// Field state and rules of the investment sheet. Market holdings (stocks,
// funds, crypto) are entered as units and prices, every other type as an
// invested amount; a fixed deposit adds its interest rate and an optional
// maturity date. Inputs hidden by the type keep what was typed into them.
class InvestmentForm : public EntryForm
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString selectedType READ selectedType WRITE setSelectedType NOTIFY changed)
    Q_PROPERTY(QString units READ units WRITE setUnits NOTIFY changed)
    Q_PROPERTY(QString buyPrice READ buyPrice WRITE setBuyPrice NOTIFY changed)
    Q_PROPERTY(QString currentPrice READ currentPrice WRITE setCurrentPrice NOTIFY changed)
    Q_PROPERTY(QString investedAmount READ investedAmount WRITE setInvestedAmount NOTIFY changed)
    Q_PROPERTY(QString interestRate READ interestRate WRITE setInterestRate NOTIFY changed)
    Q_PROPERTY(QDateTime buyDate READ buyDate WRITE setBuyDate NOTIFY changed)
    Q_PROPERTY(QDateTime maturityDate READ maturityDate WRITE setMaturityDate NOTIFY changed)
    Q_PROPERTY(bool showMaturityDate READ showMaturityDate WRITE setShowMaturityDate NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(bool isMarketType READ isMarketType NOTIFY changed)
    Q_PROPERTY(QString namePlaceholder READ namePlaceholder NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    // [{value, label, icon}] in grid order.
    Q_PROPERTY(QVariantList typeItems READ typeItems CONSTANT)

public:
    explicit InvestmentForm(QObject *parent = nullptr);
    ~InvestmentForm() override;

    // Membership here makes canSave and save work from units and price instead of an invested
    // amount.
    static inline const QStringList marketInvestmentTypes{QStringLiteral("stock"), QStringLiteral("mutualFund"),
                                                          QStringLiteral("crypto")};
    // This is 365 times 86,400 seconds, not a calendar year: from 1 March 2027 it leads to 29
    // February 2028.
    static constexpr qint64 defaultMaturitySecs = 31'536'000; // 365 days

    // Replaces the callback set before. An empty function is fine, because save tests it before
    // calling.
    void setOnAdd(std::function<void(const InvestmentValues &)> callback) { m_onAdd = std::move(callback); }

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &v) { assign(m_name, v); }
    [[nodiscard]] QString selectedType() const { return m_selectedType; }
    void setSelectedType(const QString &v) { assign(m_selectedType, v); }
    [[nodiscard]] QString units() const { return m_units; }
    void setUnits(const QString &v) { assign(m_units, v); }
    [[nodiscard]] QString buyPrice() const { return m_buyPrice; }
    void setBuyPrice(const QString &v) { assign(m_buyPrice, v); }
    [[nodiscard]] QString currentPrice() const { return m_currentPrice; }
    void setCurrentPrice(const QString &v) { assign(m_currentPrice, v); }
    [[nodiscard]] QString investedAmount() const { return m_investedAmount; }
    void setInvestedAmount(const QString &v) { assign(m_investedAmount, v); }
    [[nodiscard]] QString interestRate() const { return m_interestRate; }
    void setInterestRate(const QString &v) { assign(m_interestRate, v); }
    [[nodiscard]] QDateTime buyDate() const { return m_buyDate; }
    void setBuyDate(const QDateTime &v) { assign(m_buyDate, v); }
    [[nodiscard]] QDateTime maturityDate() const { return m_maturityDate; }
    void setMaturityDate(const QDateTime &v) { assign(m_maturityDate, v); }
    [[nodiscard]] bool showMaturityDate() const { return m_showMaturityDate; }
    void setShowMaturityDate(bool v) { assign(m_showMaturityDate, v); }
    [[nodiscard]] QString notes() const { return m_notes; }
    void setNotes(const QString &v) { assign(m_notes, v); }

    // A type that is not in the list, even an unknown one, counts as non-market and so needs an
    // invested amount.
    [[nodiscard]] bool isMarketType() const { return marketInvestmentTypes.contains(m_selectedType); }
    [[nodiscard]] QString namePlaceholder() const;
    // save asks this again itself, so a call made while the button is off changes nothing.
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] static QVariantList typeItems();

    // Empty until a save succeeds. A refused save leaves the record of the previous success in
    // place.
    [[nodiscard]] const std::optional<InvestmentValues> &result() const { return m_result; }

    // Months count from 1, and the time of day already held is kept.
    Q_INVOKABLE void setBuyDay(int year, int month, int day);
    Q_INVOKABLE void setMaturityDay(int year, int month, int day);
    // Returns false, with no callback and no signal, when canSave is false.
    Q_INVOKABLE bool save();

signals:
    // Emitted after the callback and before finished, with the record as a map.
    void saved(const QVariantMap &values);

private:
    QString m_name;
    QString m_selectedType = QStringLiteral("stock");
    QString m_units;
    QString m_buyPrice;
    QString m_currentPrice;
    QString m_investedAmount;
    QString m_interestRate;
    // Must stay declared before m_maturityDate: members are initialised in declaration order, and
    // the constructor derives the maturity date from this one.
    QDateTime m_buyDate;
    QDateTime m_maturityDate;
    bool m_showMaturityDate = false;
    QString m_notes;
    std::function<void(const InvestmentValues &)> m_onAdd;
    std::optional<InvestmentValues> m_result;
};
