#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ObjectContext;

// The finance first-run sheet: a cash reserve, then any number of credit
// cards, then the closing page whose button marks the set-up done. It writes
// its records itself and hands nothing back.
class FinanceOnboardingModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(QString cashReserveText READ cashReserveText WRITE setCashReserveText NOTIFY changed)
    Q_PROPERTY(QString cardName READ cardName WRITE setCardName NOTIFY changed)
    Q_PROPERTY(int statementCloseDay READ statementCloseDay WRITE setStatementCloseDay NOTIFY changed)
    Q_PROPERTY(int paymentDueDay READ paymentDueDay WRITE setPaymentDueDay NOTIFY changed)
    Q_PROPERTY(bool canAddCard READ canAddCard NOTIFY changed)
public:
    explicit FinanceOnboardingModel(QObject *parent = nullptr);
    FinanceOnboardingModel(ObjectContext *context, QObject *parent = nullptr);

    [[nodiscard]] int step() const { return m_step; }
    [[nodiscard]] QString cashReserveText() const { return m_cashReserveText; }
    void setCashReserveText(const QString &text);
    [[nodiscard]] QString cardName() const { return m_cardName; }
    void setCardName(const QString &name);
    [[nodiscard]] int statementCloseDay() const { return m_statementCloseDay; }
    void setStatementCloseDay(int day);
    [[nodiscard]] int paymentDueDay() const { return m_paymentDueDay; }
    void setPaymentDueDay(int day);
    // Any typed character counts, a space too.
    [[nodiscard]] bool canAddCard() const { return !m_cardName.isEmpty(); }

    Q_INVOKABLE void skip();
    // "Next →": step 0 stores an amount of 0 or more; step 1 stores nothing.
    Q_INVOKABLE void next();
    Q_INVOKABLE void addCard();
    // Marks the set-up done; the sheet then closes for good.
    Q_INVOKABLE void finishFinanceSetup();

signals:
    void changed();
    void finished();

private:
    ObjectContext *m_context = nullptr;
    int m_step = 0;
    QString m_cashReserveText;
    QString m_cardName;
    int m_statementCloseDay = 25;
    int m_paymentDueDay = 15;
};
