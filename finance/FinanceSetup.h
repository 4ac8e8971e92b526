#pragma once

#include <QDateTime>
#include <QString>

class CashReserve;
class CreditCard;
class ObjectContext;

// The records the finance first-run sheet writes itself.
class FinanceSetup
{
public:
    // The store keeps one cash reserve: the first row found is updated (its
    // id kept, or given one when it has none); a row is made only when
    // there is none.
    static CashReserve *saveCashReserve(ObjectContext &ctx, double amount, const QDateTime &now);
    // The name is stored exactly as typed; days are limited to 1…28.
    static CreditCard *insertCard(ObjectContext &ctx, const QString &name, int statementCloseDay, int paymentDueDay,
                                  const QDateTime &now);
};
