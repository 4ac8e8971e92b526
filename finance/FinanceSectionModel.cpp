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
    QVariantList list;
    for (FinanceTab tab : FinanceTabs::allCases())
        list.append(QVariantMap{{QStringLiteral("title"), FinanceTabs::rawValue(tab)},
                                {QStringLiteral("icon"), FinanceTabs::icon(tab)}});
    return list;
}

QString FinanceSectionModel::pageOf(int tab)
{
    QString file = QStringLiteral("finance/OverviewView.qml");
    switch (FinanceTab(tab)) {
    case FinanceTab::Overview: break;
    case FinanceTab::CashFlow: file = QStringLiteral("finance/CashFlowView.qml"); break;
    case FinanceTab::Commitments: file = QStringLiteral("finance/ledgers/CommitmentsView.qml"); break;
    case FinanceTab::Investments: file = QStringLiteral("finance/ledgers/InvestmentsView.qml"); break;
    case FinanceTab::Bills: file = QStringLiteral("finance/ledgers/BillsView.qml"); break;
    }
    if (!QFile::exists(QStringLiteral(":/qt/qml/Velmora/") + file))
        file = QStringLiteral("finance/LedgerStandInPage.qml");
    return QStringLiteral("qrc:/qt/qml/Velmora/") + file;
}

void FinanceSectionModel::refresh()
{
    const bool complete = Settings().financeOnboardingComplete();
    if (complete == m_onboardingComplete)
        return;
    m_onboardingComplete = complete;
    emit onboardingCompleteChanged();
}
