/*
 * Drives the first-run pages as a step counter running from 0 to 2. Text and days typed on a page
 * stay in members until next() or addCard() hands them to FinanceSetup, and saveFinanceChanges
 * follows each such write. One changed signal serves the properties, so each method finishes its
 * assignments before emitting it.
 */
#include "finance/FinanceOnboardingModel.h"

#include "finance/CashFlowLedger.h"
#include "finance/FinanceRules.h"
#include "finance/FinanceSetup.h"
#include "model/PersistenceController.h"
#include "model/Settings.h"
#include "platform/Clock.h"

#include <algorithm>

FinanceOnboardingModel::FinanceOnboardingModel(QObject *parent)
    : FinanceOnboardingModel(PersistenceController::shared().viewContext(), parent)
{
}

FinanceOnboardingModel::FinanceOnboardingModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

void FinanceOnboardingModel::setCashReserveText(const QString &text)
{
    if (text == m_cashReserveText)
        return;
    m_cashReserveText = text;
    emit changed();
}

void FinanceOnboardingModel::setCardName(const QString &name)
{
    if (name == m_cardName)
        return;
    m_cardName = name;
    emit changed();
}

void FinanceOnboardingModel::setStatementCloseDay(int day)
{
    // Limited before the comparison, so 31 arriving while 28 is held counts as no change and emits
    // nothing.
    day = std::clamp(day, 1, 28);
    if (day == m_statementCloseDay)
        return;
    m_statementCloseDay = day;
    emit changed();
}

void FinanceOnboardingModel::setPaymentDueDay(int day)
{
    day = std::clamp(day, 1, 28);
    if (day == m_paymentDueDay)
        return;
    m_paymentDueDay = day;
    emit changed();
}

void FinanceOnboardingModel::skip()
{
    if (m_step >= 2)
        return;
    ++m_step;
    emit changed();
}

void FinanceOnboardingModel::next()
{
    // Storing never holds the page back: "abc" or "-5" saves nothing, "0" saves a reserve of zero,
    // and all three move on to step 1.
    if (m_step == 0 && m_context) {
        const auto amount = FinanceAmounts::parseTyped(m_cashReserveText);
        if (amount && *amount >= 0) {
            FinanceSetup::saveCashReserve(*m_context, *amount, Clock::now());
            saveFinanceChanges(*m_context);
        }
    }
    skip();
}

void FinanceOnboardingModel::addCard()
{
    // Callable repeatedly, since the step stays at 1 and the cleared name makes canAddCard() false
    // until another is typed.
    if (m_step != 1 || !canAddCard() || !m_context)
        return;
    FinanceSetup::insertCard(*m_context, m_cardName, m_statementCloseDay, m_paymentDueDay, Clock::now());
    saveFinanceChanges(*m_context);
    m_cardName.clear();
    m_statementCloseDay = 25;
    m_paymentDueDay = 15;
    emit changed();
}

void FinanceOnboardingModel::finishFinanceSetup()
{
    // Set before the signal, so a listener that reads the setting again finds it true.
    Settings().setFinanceOnboardingComplete(true);
    emit finished();
}
