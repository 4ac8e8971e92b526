/*
 * Backs the settings page. Stored settings are read and written through a short-lived Settings
 * object over the defaults, and the setters signal after writing. The reminder times are the
 * exception: m_times is a working copy that is loaded, edited, stored back and handed to the
 * shared NotificationScheduler. Switching the finance lock off waits for the owner's answer, while
 * an export or a reset runs at once and leaves a message for the page. Two process-wide slots
 * carry the scroll position and the last choice from one page to the next when the theme differs.
 */
#include "settings/SettingsViewModel.h"

#include "finance/FinanceAuthViewModel.h"
#include "model/PersistenceController.h"
#include "model/ReminderTimesStore.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/auth/OwnerAuthenticator.h"
#include "settings/NotificationScheduler.h"
#include "settings/ProgressExport.h"
#include "settings/SettingsRules.h"

#include <QTime>

#include <algorithm>
#include <utility>

namespace {

constexpr int kBannerMs = 2000;

// Kept outside the view model so that it survives the page being destroyed and built again. An
// empty themeIdentity means nothing has been remembered, and -1 means there is no position to
// restore.
struct RememberedScroll
{
    QString themeIdentity;
    qreal contentY = -1;
};

RememberedScroll &rememberedScroll()
{
    static RememberedScroll scroll;
    return scroll;
}

// Lives as long as the process, like the scroll position, but takeChosen empties it on reading.
struct RememberedChoice
{
    QString themeIdentity;
    QString name;
    qreal offset = 0;
    qreal sideways = 0;
};

RememberedChoice &rememberedChoice()
{
    static RememberedChoice choice;
    return choice;
}

} // namespace

SettingsViewModel::SettingsViewModel(QObject *parent)
    : SettingsViewModel(PersistenceController::shared().viewContext(), UserDefaults::standard(), parent)
{
}

SettingsViewModel::SettingsViewModel(ObjectContext *context, UserDefaults &defaults, QObject *parent)
    : SettingsViewModel(context, defaults, OwnerAuthenticator::shared(), parent)
{
}

// The shorter constructors end up here, so the connections are made once. The defaults are kept by
// reference and must outlive this object; m_lockAuth is a child and is deleted with it.
SettingsViewModel::SettingsViewModel(ObjectContext *context, UserDefaults &defaults, OwnerAuthenticator &owner,
                                     QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_defaults(defaults)
    , m_lockAuth(new FinanceAuthViewModel(owner, true, this))
    , m_exportPath(ProgressExport::defaultPath())
{
    // The prompt's answer is the only way the lock comes off.
    connect(m_lockAuth, &FinanceAuthViewModel::answered, this, [this](bool success) {
        // The answer arrives some time after the request. If the lock has come off meanwhile,
        // there is nothing to write or signal.
        if (!success || !financeAuthEnabled())
            return;
        Settings(m_defaults).setFinanceAuthEnabled(false);
        emit financeAuthEnabledChanged();
    });
    m_bannerTimer.setSingleShot(true);
    m_bannerTimer.setInterval(kBannerMs);
    connect(&m_bannerTimer, &QTimer::timeout, this, [this] {
        m_showExportBanner = false;
        emit exportBannerChanged();
    });
}

QString SettingsViewModel::userName() const
{
    return Settings(m_defaults).userName();
}

void SettingsViewModel::setUserName(const QString &name)
{
    Settings(m_defaults).setUserName(name);
    emit userNameChanged();
}

QString SettingsViewModel::avatarInitial() const
{
    return SettingsRules::avatarInitial(userName());
}

bool SettingsViewModel::enableNotifications() const
{
    return Settings(m_defaults).enableNotifications();
}

void SettingsViewModel::setEnableNotifications(bool enabled)
{
    // Written before the reschedule below, because reschedule() reads this setting back and would
    // return at once if it were still off.
    Settings(m_defaults).setEnableNotifications(enabled);
    emit enableNotificationsChanged();
    // Off means no more reminders; on brings back today's set at once rather
    // than at the next start.
    if (enabled)
        reschedule();
    else
        NotificationScheduler::shared().removeDeadlineReminders();
}

int SettingsViewModel::dailyReminderHour() const
{
    return int(Settings(m_defaults).dailyReminderTime());
}

void SettingsViewModel::setDailyReminderHour(int hour)
{
    Settings(m_defaults).setDailyReminderTime(hour);
    emit dailyReminderHourChanged();
}

int SettingsViewModel::dailyReminderIndex() const
{
    // A stored hour of 6 gives row 0 and 22 gives row 16; an hour that is not offered, such as 5,
    // gives -1, meaning no row.
    return int(SettingsRules::dailyReminderHours().indexOf(dailyReminderHour()));
}

QStringList SettingsViewModel::dailyReminderChoices() const
{
    QStringList choices;
    for (const int hour : SettingsRules::dailyReminderHours())
        choices.append(QStringLiteral("%1:00").arg(hour));
    return choices;
}

void SettingsViewModel::selectDailyReminderIndex(int index)
{
    const QList<int> hours = SettingsRules::dailyReminderHours();
    // Row 3 selects 9 o'clock. An index outside the list, including -1, leaves the stored hour
    // alone.
    if (index >= 0 && index < hours.size())
        setDailyReminderHour(hours[index]);
}

int SettingsViewModel::deadlineNotifCount() const
{
    return int(Settings(m_defaults).deadlineNotifCount());
}

void SettingsViewModel::setDeadlineNotifCount(int count)
{
    // The clamped number is used for both the setting and the load below, so the stored count and
    // the list are based on the same value.
    const int held = int(std::clamp<qint64>(count, SettingsDefaults::minDeadlineNotifCount,
                                            SettingsDefaults::maxDeadlineNotifCount));
    Settings(m_defaults).setDeadlineNotifCount(held);
    emit deadlineNotifCountChanged();
    // The times come from the store, filled up or cut, not from the rows.
    m_times = loadReminderTimes(held, m_defaults);
    emit reminderTimesChanged();
    // Saved after the load, so times added or dropped by the new count are also what the next load
    // finds.
    storeTimes();
    reschedule();
}

QVariantList SettingsViewModel::reminderTimes() const
{
    QVariantList list;
    for (const QDateTime &time : m_times) {
        const QTime local = time.toLocalTime().time();
        list.append(QVariantMap{{QStringLiteral("hour"), local.hour()}, {QStringLiteral("minute"), local.minute()}});
    }
    return list;
}

void SettingsViewModel::loadReminderTimesOnAppear()
{
    m_times = loadReminderTimes(deadlineNotifCount(), m_defaults);
    emit reminderTimesChanged();
}

void SettingsViewModel::setReminderTime(int index, int hour, int minute)
{
    // m_times is empty until loadReminderTimesOnAppear or another load has filled it, and until
    // then every index is refused here.
    if (index < 0 || index >= m_times.size() || !QTime::isValid(hour, minute, 0))
        return;
    // Today at the picked wall time, as the time picker hands it over.
    const QDateTime picked(Clock::now().toLocalTime().date(), QTime(hour, minute), Qt::LocalTime);
    // A wall time that a clock change skips today may not form a valid QDateTime; the earlier time
    // is then kept.
    if (!picked.isValid())
        return;
    m_times[index] = picked;
    emit reminderTimesChanged();
    storeTimes();
    reschedule();
}

void SettingsViewModel::storeTimes()
{
    saveReminderTimes(m_times, m_defaults);
}

void SettingsViewModel::reschedule()
{
    // With notifications off, changed times and counts are still stored by the callers, but
    // nothing reaches the scheduler.
    if (!enableNotifications())
        return;
    // Covers notifications being switched on before the times were loaded; without it the
    // scheduler would get an empty list and build no reminders.
    if (m_times.isEmpty())
        m_times = loadReminderTimes(deadlineNotifCount(), m_defaults);
    NotificationScheduler::shared().rescheduleDeadlineReminders(m_times, m_context);
}

QString SettingsViewModel::financeCurrencyCode() const
{
    return Settings(m_defaults).financeCurrencyCode();
}

void SettingsViewModel::setFinanceCurrencyCode(const QString &code)
{
    Settings(m_defaults).setFinanceCurrencyCode(code);
    emit financeCurrencyCodeChanged();
}

int SettingsViewModel::currencyIndex() const
{
    const QString code = financeCurrencyCode();
    const auto &options = SettingsRules::currencyOptions();
    for (qsizetype i = 0; i < options.size(); ++i)
        if (options[i].code == code)
            return int(i);
    // The stored code is not among the options, so no row is selected. For comparison, "EUR" gives
    // 2.
    return -1;
}

QStringList SettingsViewModel::currencyLabels() const
{
    QStringList labels;
    for (const auto &option : SettingsRules::currencyOptions())
        labels.append(option.label);
    return labels;
}

void SettingsViewModel::selectCurrencyIndex(int index)
{
    const auto &options = SettingsRules::currencyOptions();
    if (index >= 0 && index < options.size())
        setFinanceCurrencyCode(options[index].code);
}

bool SettingsViewModel::financeAuthEnabled() const
{
    return Settings(m_defaults).financeAuthEnabled();
}

void SettingsViewModel::requestFinanceAuthEnabled(bool enabled)
{
    // Turning the lock on needs no proof, and neither does a request to turn off a lock that is
    // already off.
    if (enabled || !financeAuthEnabled()) {
        Settings(m_defaults).setFinanceAuthEnabled(enabled);
        emit financeAuthEnabledChanged();
        return;
    }
    // Whoever is at the keyboard must prove to be the owner before the lock
    // comes off; until they do, the switch shows the lock on.
    emit financeAuthEnabledChanged();
    // Nothing is stored here. The answer comes back through the connection made in the
    // constructor, and a refusal leaves the setting as it is.
    m_lockAuth->authenticate();
}

void SettingsViewModel::setExportPath(const QString &path)
{
    if (m_exportPath == path)
        return;
    m_exportPath = path;
    emit exportPathChanged();
}

void SettingsViewModel::exportMarkdown()
{
    QString error;
    // Without a context the report holds only its heading and the generation line, and it is still
    // written.
    const QByteArray content = m_context ? ProgressExport::document(*m_context, Clock::now())
                                         : ProgressExport::document(QList<Goal *>(), Clock::now());
    // The desktop folder is made on demand, like any desktop program's
    // save; the write itself stays the single atomic step.
    m_exportSucceeded = ProgressExport::makeDesktopFolderFor(m_exportPath, &error)
        && ProgressExport::write(m_exportPath, content, &error);
    // The && above skips the write when the folder cannot be made, so error then holds the
    // folder's message.
    m_exportMessage = m_exportSucceeded ? QStringLiteral("Export saved to Desktop")
                                        : QStringLiteral("Export failed: %1").arg(error);
    m_showExportBanner = true;
    emit exportBannerChanged();
    // Starting a running timer begins its interval again, so a second export one second after the
    // first keeps the banner up for a full 2000 ms more.
    m_bannerTimer.start();
}

bool SettingsViewModel::resetAllData()
{
    QString error;
    const bool ok = m_context && SettingsRules::resetGoalData(*m_context, &error);
    // A missing context short-circuits the reset and leaves error empty, which selects the fixed
    // text; a failed reset that gives no reason gets the same text. Success clears the message of
    // an earlier failure.
    const QString shown = ok ? QString() : (error.isEmpty() ? QStringLiteral("The store is not open.") : error);
    if (shown != m_resetError) {
        m_resetError = shown;
        emit resetErrorChanged();
    }
    return ok;
}

void SettingsViewModel::rememberScroll(const QString &themeIdentity, qreal contentY)
{
    rememberedScroll() = {themeIdentity, contentY};
}

qreal SettingsViewModel::scrollToRestore(const QString &themeIdentity)
{
    const RememberedScroll &kept = rememberedScroll();
    // With 340 remembered under "dark", a page asking as "light" gets 340 and one asking as "dark"
    // gets -1. Reading does not clear the slot, so a later page can ask again.
    if (kept.themeIdentity.isEmpty() || kept.themeIdentity == themeIdentity)
        return -1;
    return kept.contentY;
}

void SettingsViewModel::rememberChosen(const QString &themeIdentity, const QString &name, qreal offset,
                                       qreal sideways)
{
    rememberedChoice() = {themeIdentity, name, offset, sideways};
}

QVariantMap SettingsViewModel::takeChosen(const QString &themeIdentity)
{
    // A page of the same theme is the user coming back: it forgets the
    // choice as well.
    const RememberedChoice kept = std::exchange(rememberedChoice(), RememberedChoice{});
    if (kept.themeIdentity.isEmpty() || kept.themeIdentity == themeIdentity || kept.name.isEmpty())
        return {};
    return {{QStringLiteral("name"), kept.name},
            {QStringLiteral("offset"), kept.offset},
            {QStringLiteral("sideways"), kept.sideways}};
}
