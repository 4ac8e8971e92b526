#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "calendar/KeyedRowsModel.h"
#include "platform/store/ObjectContext.h"
#include "theme/RowStateStore.h"

class DailyLog;

// The journal: the selected day and its logs, the last written first, the
// 30-day list with a dot on each day that has logs, and deletion of single
// logs. The day's list is read when a day is picked, after a delete and after
// the log sheet saves; the dots follow the store.
class DailyLogViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime selectedDate READ selectedDate NOTIFY selectedDateChanged)
    Q_PROPERTY(QString headerDateText READ headerDateText NOTIFY selectedDateChanged)
    Q_PROPERTY(QString entryCountText READ entryCountText NOTIFY todayLogsChanged)
    // Rows: key, title, colorHex, hasGoal, moodEmoji, moodScore, energyEmoji,
    // energyScore, notes.
    Q_PROPERTY(KeyedRowsModel *todayLogs READ todayLogModel CONSTANT)
    // Rows: key (local date), weekdayText, dayText, selected, hasLogs.
    Q_PROPERTY(KeyedRowsModel *days READ days CONSTANT)
    // Which cards are open, kept while a card is scrolled out of view.
    Q_PROPERTY(RowStateStore *rowStates READ rowStates CONSTANT)

public:
    explicit DailyLogViewModel(QObject *parent = nullptr);
    explicit DailyLogViewModel(ObjectContext *context, QObject *parent = nullptr);
    ~DailyLogViewModel() override;

    [[nodiscard]] ObjectContext *context() const { return m_context; }
    [[nodiscard]] QDateTime selectedDate() const { return m_selectedDate; }
    [[nodiscard]] const QList<DailyLog *> &todayLogs() const { return m_todayLogs; }
    [[nodiscard]] QString headerDateText() const;
    [[nodiscard]] QString entryCountText() const;
    [[nodiscard]] KeyedRowsModel *todayLogModel() const { return m_logRows; }
    [[nodiscard]] KeyedRowsModel *days() const { return m_days; }
    [[nodiscard]] RowStateStore *rowStates() const { return m_rowStates; }
    // The journal's cards reach the store through these: the page's engine,
    // reading QML as text, gave the store property to the cards as null.
    Q_INVOKABLE void keepRow(const QString &key, QObject *row, const QStringList &fields)
    {
        m_rowStates->keep(key, row, fields);
    }
    Q_INVOKABLE bool restoreRow(const QString &key, QObject *row) { return m_rowStates->restore(key, row); }

    // Replaces the list with the logs of that date's day; the selected day
    // stays as it is.
    Q_INVOKABLE void fetchLogs(const QDateTime &date);
    // Selects a day and reads it.
    Q_INVOKABLE void selectDate(const QDateTime &date);
    // Selects the day of the day list's row.
    Q_INVOKABLE void selectDay(int row);
    void deleteLog(DailyLog *log);
    Q_INVOKABLE void deleteLog(const QString &key);
    Q_INVOKABLE bool hasLogs(const QDateTime &date) const;

signals:
    void selectedDateChanged();
    void todayLogsChanged();

private:
    void rebuildDays();
    void armMidnight();

    QPointer<ObjectContext> m_context;
    QDateTime m_selectedDate;
    QList<DailyLog *> m_todayLogs;
    QList<QDateTime> m_dayDates;
    KeyedRowsModel *m_logRows = nullptr;
    KeyedRowsModel *m_days = nullptr;
    RowStateStore *m_rowStates = nullptr;
    QTimer m_midnight;
};
