#pragma once

#include "calendar/KeyedRowsModel.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class Bill;
class CreditCard;
class ObjectContext;

// The Bills tab: one month of bills with their paid state, the monthly total
// and the month navigator. Rows follow the store, so a payment made or undone
// anywhere shows at once and only the rows that changed redraw.
class BillsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(QDateTime currentMonth READ currentMonth WRITE setCurrentMonth NOTIFY currentMonthChanged)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY currentMonthChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(int billCount READ billCount NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QVariantList cardChoices READ cardChoices NOTIFY changed)
public:
    explicit BillsViewModel(QObject *parent = nullptr);
    explicit BillsViewModel(ObjectContext *context, QObject *parent = nullptr);

    [[nodiscard]] KeyedRowsModel *rows() const { return m_rows; }
    [[nodiscard]] QDateTime currentMonth() const { return m_currentMonth; }
    void setCurrentMonth(const QDateTime &month);
    [[nodiscard]] QString monthTitle() const;
    [[nodiscard]] bool isEmpty() const { return m_bills.isEmpty(); }
    [[nodiscard]] int billCount() const { return int(m_bills.size()); }
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QVariantList cardChoices() const;

    [[nodiscard]] const QList<Bill *> &bills() const { return m_bills; }
    [[nodiscard]] const QList<CreditCard *> &creditCards() const { return m_creditCards; }
    [[nodiscard]] double totalMonthly() const;
    [[nodiscard]] bool isBillPaid(const Bill &bill, const QDateTime &month) const;
    void markBillPaid(const Bill &bill, const QDateTime &month);
    void unmarkBillPaid(const Bill &bill, const QDateTime &month);

    Q_INVOKABLE void fetchBills();
    Q_INVOKABLE void fetchCreditCards();
    Q_INVOKABLE void changeMonth(int delta);
    Q_INVOKABLE void previousMonth() { changeMonth(-1); }
    Q_INVOKABLE void nextMonth() { changeMonth(1); }
    // Asks the store afresh, not the row, so a stale row cannot pay twice.
    Q_INVOKABLE void togglePaid(const QString &key);
    Q_INVOKABLE void deleteBill(const QString &key);
    // The bill sheet's result: an empty note is stored as none, a card id
    // (text form) only for a card bill.
    Q_INVOKABLE void addBill(const QString &name, double amount, int dueDay, const QString &category,
                             const QString &notes, const QString &paymentMethod, const QString &cardId);
    [[nodiscard]] Q_INVOKABLE bool isPaidAt(const QString &key) const;

signals:
    void currentMonthChanged();
    void changed();

private:
    [[nodiscard]] Bill *billForKey(const QString &key) const;
    void rebuildRows();
    void save();

    QPointer<ObjectContext> m_context;
    KeyedRowsModel *m_rows = nullptr;
    QList<Bill *> m_bills;
    QList<CreditCard *> m_creditCards;
    QDateTime m_currentMonth;
    QString m_currencyCode;
};
