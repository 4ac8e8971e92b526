/*
 * Makes the form classes known to the QML type system through small structs that hold no data.
 * Each struct names one form as its foreign type, and the sheets then create the concrete forms
 * under their own class names.
 */
#pragma once

#include "finance/forms/EntryForm.h"
#include "finance/forms/MoneyEntryForm.h"
#include "finance/forms/ExpenseForm.h"
#include "finance/forms/IncomeForm.h"
#include "finance/forms/BankAccountForm.h"
#include "finance/forms/BillForm.h"
#include "finance/forms/CreditCardForm.h"
#include "finance/forms/InvestmentForm.h"
#include "finance/forms/SubscriptionForm.h"

#include <QtQml/qqml.h>

// The forms live in a library without QML; the sheets reach them as these.
struct EntryFormForeign
{
    // QML_FOREIGN and the naming macros store their data in the struct's meta-object, which
    // Q_GADGET provides.
    Q_GADGET
    QML_FOREIGN(EntryForm)
    QML_ANONYMOUS
};

struct EditableEntryFormForeign
{
    Q_GADGET
    QML_FOREIGN(EditableEntryForm)
    QML_ANONYMOUS
};

// Anonymous like the other two bases: QML can use the inherited properties and signals but cannot
// create the type by name.
struct MoneyEntryFormForeign
{
    Q_GADGET
    QML_FOREIGN(MoneyEntryForm)
    QML_ANONYMOUS
};

struct ExpenseFormForeign
{
    Q_GADGET
    QML_FOREIGN(ExpenseForm)
    QML_NAMED_ELEMENT(ExpenseForm)
};

struct IncomeFormForeign
{
    Q_GADGET
    QML_FOREIGN(IncomeForm)
    QML_NAMED_ELEMENT(IncomeForm)
};

struct BankAccountFormForeign
{
    Q_GADGET
    QML_FOREIGN(BankAccountForm)
    QML_NAMED_ELEMENT(BankAccountForm)
};

struct CreditCardFormForeign
{
    Q_GADGET
    QML_FOREIGN(CreditCardForm)
    QML_NAMED_ELEMENT(CreditCardForm)
};

struct BillFormForeign
{
    Q_GADGET
    QML_FOREIGN(BillForm)
    QML_NAMED_ELEMENT(BillForm)
};

struct SubscriptionFormForeign
{
    Q_GADGET
    QML_FOREIGN(SubscriptionForm)
    QML_NAMED_ELEMENT(SubscriptionForm)
};

// A further form needs its header included above and a struct like this one.
struct InvestmentFormForeign
{
    Q_GADGET
    QML_FOREIGN(InvestmentForm)
    QML_NAMED_ELEMENT(InvestmentForm)
};
