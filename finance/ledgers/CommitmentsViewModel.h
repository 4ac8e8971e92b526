#pragma once

#include "calendar/KeyedRowsModel.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class CreditCard;
class ObjectContext;
class Subscription;

// The Commitments tab: credit cards with this month's spend and the next
// bill, subscriptions split into active and inactive with their monthly cost.
class CommitmentsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedRowsModel *cardRows READ cardRows CONSTANT)
    Q_PROPERTY(KeyedRowsModel *activeRows READ activeRows CONSTANT)
    Q_PROPERTY(KeyedRowsModel *inactiveRows READ inactiveRows CONSTANT)
    Q_PROPERTY(KeyedRowsModel *entries READ entries CONSTANT)
    Q_PROPERTY(bool inactiveExpanded READ inactiveExpanded WRITE setInactiveExpanded NOTIFY inactiveExpandedChanged)
    Q_PROPERTY(bool hasSubscriptions READ hasSubscriptions NOTIFY changed)
    Q_PROPERTY(QString monthlyTotalText READ monthlyTotalText NOTIFY changed)
    Q_PROPERTY(QString activeCountText READ activeCountText NOTIFY changed)
    Q_PROPERTY(QString inactiveTitle READ inactiveTitle NOTIFY changed)
    Q_PROPERTY(QVariantList cardChoices READ cardChoices NOTIFY changed)
public:
    explicit CommitmentsViewModel(QObject *parent = nullptr);
    explicit CommitmentsViewModel(ObjectContext *context, QObject *parent = nullptr);

    [[nodiscard]] KeyedRowsModel *cardRows() const { return m_cardRows; }
    [[nodiscard]] KeyedRowsModel *activeRows() const { return m_activeRows; }
    [[nodiscard]] KeyedRowsModel *inactiveRows() const { return m_inactiveRows; }
    // The page's one list, top to bottom: the cards, the subscriptions'
    // heading, the active subscriptions, the inactive group's heading (while
    // there is one) and, while it is open, the inactive ones. Each entry
    // names its `kind` ("card", "subscriptionsHeader", "subscription",
    // "inactiveHeader") and carries every role, empty where not its own.
    [[nodiscard]] KeyedRowsModel *entries() const { return m_entries; }
    [[nodiscard]] bool inactiveExpanded() const { return m_inactiveExpanded; }
    void setInactiveExpanded(bool expanded);
    [[nodiscard]] bool hasSubscriptions() const { return !subscriptions().isEmpty(); }
    [[nodiscard]] QString monthlyTotalText() const;
    [[nodiscard]] QString activeCountText() const;
    [[nodiscard]] QString inactiveTitle() const;
    [[nodiscard]] QVariantList cardChoices() const;

    [[nodiscard]] const QList<CreditCard *> &creditCards() const { return m_creditCards; }
    [[nodiscard]] const QList<Subscription *> &subscriptions() const { return m_subscriptionRows->subscriptions; }
    [[nodiscard]] double cardSpendThisMonth(const CreditCard &card) const;
    [[nodiscard]] double cardBilledThisMonth(const CreditCard &card) const;
    [[nodiscard]] CreditCard *creditCardWithID(const QUuid &id) const;
    [[nodiscard]] double monthlySubscriptionTotal() const;

    Q_INVOKABLE void fetchCreditCards();
    Q_INVOKABLE void fetchSubscriptions();
    // What the page does each time it is shown.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void addCreditCard(const QString &name, int statementCloseDay, int paymentDueDay);
    // The subscription sheet's result; `cardId` is the card's id in text form
    // or empty.
    Q_INVOKABLE void addSubscription(const QString &name, double price, const QString &billingCycle,
                                     const QDateTime &renewalDate, const QString &paymentMethod,
                                     const QString &cardId);
    Q_INVOKABLE void toggleSubscriptionStatus(const QString &key);
    Q_INVOKABLE void deleteCard(const QString &key);
    Q_INVOKABLE void deleteSubscription(const QString &key);

signals:
    void changed();
    void inactiveExpandedChanged();

public:
    // The subscriptions with their rows and the page's entries for them, as
    // the store holds them now; kept with the store between visits.
    struct SubscriptionRows
    {
        QList<Subscription *> subscriptions;
        QList<QVariantMap> active, inactive;
        QList<QVariantMap> activeEntries, inactiveEntries;
    };
    [[nodiscard]] static std::shared_ptr<const SubscriptionRows> keptSubscriptionRows(const ObjectContext &context,
                                                                                      const QString &currencyCode);

private:
    void rebuildCards();
    void rebuildSubscriptions();
    void applyCardRows();
    void applySubscriptionRows();
    void rebuildEntries();
    void save();

    QPointer<ObjectContext> m_context;
    KeyedRowsModel *m_cardRows = nullptr;
    KeyedRowsModel *m_activeRows = nullptr;
    KeyedRowsModel *m_inactiveRows = nullptr;
    KeyedRowsModel *m_entries = nullptr;
    bool m_inactiveExpanded = false;
    QList<CreditCard *> m_creditCards;
    std::shared_ptr<const SubscriptionRows> m_subscriptionRows = std::make_shared<const SubscriptionRows>();
    QString m_currencyCode;
};
