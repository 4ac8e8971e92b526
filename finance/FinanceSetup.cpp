/*
 * Fills the reserve and card records in the given context and returns them unsaved;
 * FinanceOnboardingModel saves after each call.
 */
#include "finance/FinanceSetup.h"

#include "model/CashReserve.h"
#include "model/CreditCard.h"
#include "platform/store/ObjectContext.h"

#include <QUuid>

#include <algorithm>

CashReserve *FinanceSetup::saveCashReserve(ObjectContext &ctx, double amount, const QDateTime &now)
{
    // One row is enough to decide between updating and inserting, hence the limit of 1.
    const QList<CashReserve *> rows = ctx.fetch<CashReserve>({}, {}, 1);
    CashReserve *reserve = rows.isEmpty() ? ctx.insert<CashReserve>() : rows.front();
    if (!reserve->id())
        reserve->setId(QUuid::createUuid());
    reserve->setAmount(amount);
    reserve->setUpdatedAt(now);
    return reserve;
}

CreditCard *FinanceSetup::insertCard(ObjectContext &ctx, const QString &name, int statementCloseDay, int paymentDueDay,
                                     const QDateTime &now)
{
    auto *card = ctx.insert<CreditCard>();
    card->setId(QUuid::createUuid());
    card->setName(name);
    // Limited before narrowing to qint16, so a large int cannot wrap; 31 becomes 28, a day that
    // every month has.
    card->setStatementCloseDay(qint16(std::clamp(statementCloseDay, 1, 28)));
    card->setPaymentDueDay(qint16(std::clamp(paymentDueDay, 1, 28)));
    card->setCreatedAt(now);
    return card;
}
