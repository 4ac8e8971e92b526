#pragma once

#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "finance/FinanceAuthViewModel.h"

class ObjectContext;
class OwnerAuthenticator;
class UserDefaults;

// The state and actions behind the settings page: every control reads its
// setting when the page is built and writes it at once; the reminder times
// follow the reminder count and reach the scheduler while notifications are
// on. Export and reset work on the store's view context.
class SettingsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString avatarInitial READ avatarInitial NOTIFY userNameChanged)
    Q_PROPERTY(bool enableNotifications READ enableNotifications WRITE setEnableNotifications NOTIFY enableNotificationsChanged)
    Q_PROPERTY(int dailyReminderHour READ dailyReminderHour WRITE setDailyReminderHour NOTIFY dailyReminderHourChanged)
    Q_PROPERTY(int dailyReminderIndex READ dailyReminderIndex NOTIFY dailyReminderHourChanged)
    Q_PROPERTY(QStringList dailyReminderChoices READ dailyReminderChoices CONSTANT)
    Q_PROPERTY(int deadlineNotifCount READ deadlineNotifCount WRITE setDeadlineNotifCount NOTIFY deadlineNotifCountChanged)
    // One entry per "Alert" row: {hour, minute}.
    Q_PROPERTY(QVariantList reminderTimes READ reminderTimes NOTIFY reminderTimesChanged)
    Q_PROPERTY(QString financeCurrencyCode READ financeCurrencyCode WRITE setFinanceCurrencyCode NOTIFY financeCurrencyCodeChanged)
    Q_PROPERTY(int currencyIndex READ currencyIndex NOTIFY financeCurrencyCodeChanged)
    Q_PROPERTY(QStringList currencyLabels READ currencyLabels CONSTANT)
    Q_PROPERTY(bool financeAuthEnabled READ financeAuthEnabled NOTIFY financeAuthEnabledChanged)
    // The owner's prompt that turning the finance lock off goes through.
    Q_PROPERTY(FinanceAuthViewModel *lockAuth READ lockAuth CONSTANT)
    Q_PROPERTY(bool showExportBanner READ showExportBanner NOTIFY exportBannerChanged)
    Q_PROPERTY(bool exportSucceeded READ exportSucceeded NOTIFY exportBannerChanged)
    Q_PROPERTY(QString exportMessage READ exportMessage NOTIFY exportBannerChanged)
    Q_PROPERTY(QString exportPath READ exportPath WRITE setExportPath NOTIFY exportPathChanged)
    Q_PROPERTY(QString resetError READ resetError NOTIFY resetErrorChanged)
public:
    explicit SettingsViewModel(QObject *parent = nullptr);
    SettingsViewModel(ObjectContext *context, UserDefaults &defaults, QObject *parent = nullptr);
    SettingsViewModel(ObjectContext *context, UserDefaults &defaults, OwnerAuthenticator &owner,
                      QObject *parent = nullptr);

    [[nodiscard]] QString userName() const;
    void setUserName(const QString &name);
    [[nodiscard]] QString avatarInitial() const;
    [[nodiscard]] bool enableNotifications() const;
    void setEnableNotifications(bool enabled);
    [[nodiscard]] int dailyReminderHour() const;
    void setDailyReminderHour(int hour);
    [[nodiscard]] int dailyReminderIndex() const;
    [[nodiscard]] QStringList dailyReminderChoices() const;
    [[nodiscard]] int deadlineNotifCount() const;
    void setDeadlineNotifCount(int count);
    [[nodiscard]] QVariantList reminderTimes() const;
    [[nodiscard]] const QList<QDateTime> &reminderDates() const { return m_times; }
    [[nodiscard]] QString financeCurrencyCode() const;
    void setFinanceCurrencyCode(const QString &code);
    [[nodiscard]] int currencyIndex() const;
    [[nodiscard]] QStringList currencyLabels() const;
    [[nodiscard]] bool financeAuthEnabled() const;
    [[nodiscard]] FinanceAuthViewModel *lockAuth() const { return m_lockAuth; }
    [[nodiscard]] bool showExportBanner() const { return m_showExportBanner; }
    [[nodiscard]] bool exportSucceeded() const { return m_exportSucceeded; }
    [[nodiscard]] QString exportMessage() const { return m_exportMessage; }
    [[nodiscard]] QString exportPath() const { return m_exportPath; }
    void setExportPath(const QString &path);
    [[nodiscard]] QString resetError() const { return m_resetError; }

    Q_INVOKABLE void loadReminderTimesOnAppear();
    Q_INVOKABLE void setReminderTime(int index, int hour, int minute);
    Q_INVOKABLE void selectDailyReminderIndex(int index);
    Q_INVOKABLE void selectCurrencyIndex(int index);
    // Turning the lock on is immediate; turning it off asks the owner first
    // and happens only once they have authenticated.
    Q_INVOKABLE void requestFinanceAuthEnabled(bool enabled);
    Q_INVOKABLE void exportMarkdown();
    Q_INVOKABLE bool resetAllData();

    // A new theme rebuilds the page; the page built for it opens where the
    // one it replaces was scrolled. Remembered per process, with the theme
    // it was read under: the same theme means the user came back to the
    // page, which opens at its top as always.
    Q_INVOKABLE static void rememberScroll(const QString &themeIdentity, qreal contentY);
    // The position to open at for this theme, or -1 for the top.
    Q_INVOKABLE static qreal scrollToRestore(const QString &themeIdentity);
    // The control the user chose a theme with, by its name, how far below
    // the top of the page's view it was and how far its row was turned
    // sideways: the page built for the new theme shows it in the same place.
    // Taken once, by the page of another theme; an empty map when there is
    // none.
    Q_INVOKABLE static void rememberChosen(const QString &themeIdentity, const QString &name, qreal offset,
                                           qreal sideways);
    Q_INVOKABLE static QVariantMap takeChosen(const QString &themeIdentity);

signals:
    void userNameChanged();
    void enableNotificationsChanged();
    void dailyReminderHourChanged();
    void deadlineNotifCountChanged();
    void reminderTimesChanged();
    void financeCurrencyCodeChanged();
    void financeAuthEnabledChanged();
    void exportBannerChanged();
    void exportPathChanged();
    void resetErrorChanged();

private:
    void reschedule();
    void storeTimes();

    QPointer<ObjectContext> m_context;
    UserDefaults &m_defaults;
    QList<QDateTime> m_times;
    FinanceAuthViewModel *m_lockAuth = nullptr;
    bool m_showExportBanner = false;
    bool m_exportSucceeded = false;
    QString m_exportMessage;
    QString m_exportPath;
    QString m_resetError;
    QTimer m_bannerTimer;
};
