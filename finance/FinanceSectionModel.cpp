/*
 * Supplies the section's frame from FinanceTabs and the stored onboarding setting. The setting is
 * copied at construction and changes here only through refresh(), which has to be called after the
 * first-run sheet has written it.
 */
#include "finance/FinanceSectionModel.h"

#include "finance/FinanceRules.h"
#include "model/Settings.h"

#include <QFile>
#include <QVariantMap>

FinanceSectionModel::FinanceSectionModel(QObject *parent)
    : QObject(parent)
    , m_onboardingComplete(Settings().financeOnboardingComplete())
{
}

QVariantList FinanceSectionModel::tabs()
{
    // Made once: the bar reads the list again for each tab it lays out and
    // each title it shows, and every read of the property calls this.
    static const QVariantList list = [] {
        QVariantList tabs;
        for (FinanceTab tab : FinanceTabs::allCases())
            tabs.append(QVariantMap{{QStringLiteral("title"), FinanceTabs::rawValue(tab)},
                                    {QStringLiteral("icon"), FinanceTabs::icon(tab)}});
        return tabs;
    }();
    return list;
}

QString FinanceSectionModel::pageOf(int tab)
{
    QString file = QStringLiteral("finance/OverviewView.qml");
    // The number is the enum value, which matches the position in tabs() because both follow the
    // same order: 1 is CashFlow. A number outside 0 to 4 matches no case and keeps the overview
    // page.
    switch (FinanceTab(tab)) {
    case FinanceTab::Overview: break;
    case FinanceTab::CashFlow: file = QStringLiteral("finance/CashFlowView.qml"); break;
    case FinanceTab::Commitments: file = QStringLiteral("finance/ledgers/CommitmentsView.qml"); break;
    case FinanceTab::Investments: file = QStringLiteral("finance/ledgers/InvestmentsView.qml"); break;
    case FinanceTab::Bills: file = QStringLiteral("finance/ledgers/BillsView.qml"); break;
    }
    // QFile reaches a compiled-in resource through ":/", while the returned address needs "qrc:/"
    // for the same place, so the two prefixes must stay in step.
    if (!QFile::exists(QStringLiteral(":/qt/qml/Velmora/") + file))
        file = QStringLiteral("finance/LedgerStandInPage.qml");
    return QStringLiteral("qrc:/qt/qml/Velmora/") + file;
}

void FinanceSectionModel::refresh()
{
    const bool complete = Settings().financeOnboardingComplete();
    if (complete == m_onboardingComplete)
        return;
    // Assigned before the signal so that bindings read the new value; an unchanged setting returns
    // above without waking them.
    m_onboardingComplete = complete;
    emit onboardingCompleteChanged();
}
