#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the finance section shows around its pages: the five tabs, the page
// of each, and whether the first-run sheet is still due.
class FinanceSectionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(bool onboardingComplete READ onboardingComplete NOTIFY onboardingCompleteChanged)
public:
    explicit FinanceSectionModel(QObject *parent = nullptr);

    // [{title, icon}], in the bar's order.
    [[nodiscard]] static QVariantList tabs();
    [[nodiscard]] bool onboardingComplete() const { return m_onboardingComplete; }

    // The page file of a tab; a ledger page not built yet stands in as its
    // title alone.
    Q_INVOKABLE static QString pageOf(int tab);
    // Reads the setting again (the first-run sheet sets it when it ends).
    Q_INVOKABLE void refresh();

signals:
    void onboardingCompleteChanged();

private:
    bool m_onboardingComplete = false;
};
