/*
 * Holds the calendar and display rules of several records: billing months, payment dates, due
 * days, subtask order and emoji for scores.
 */
#include "model/Bill.h"
#include "model/CalendarSubtask.h"
#include "model/CalendarTask.h"
#include "model/CreditCard.h"
#include "model/DailyLog.h"
#include "model/Expense.h"

#include <algorithm>

QDateTime Expense::billedMonth(const QDateTime &date, const CreditCard *card)
{
    const QDate day = date.toLocalTime().date();
    QDate first(day.year(), day.month(), 1);
    // The closing day itself already counts towards the next month. With closing day 25, 24
    // January gives 1 January and 25 January gives 1 February; without a card the date's own month
    // is used.
    if (card && day.day() >= card->statementCloseDay())
        first = first.addMonths(1);
    return first.startOfDay();
}

QDateTime CreditCard::nextPaymentDate(const QDateTime &reference) const
{
    const QDate refDay = reference.toLocalTime().date();
    const QDate monthStart(refDay.year(), refDay.month(), 1);
    const int due = m_paymentDueDay;
    // Days past a month's length roll over into the next month, as calendar
    // arithmetic does. A day below 1 would roll back into the month before and
    // could give a date before the reference, so it means the month's last day.
    auto dueIn = [due](QDate first) {
        if (due < 1)
            return first.addDays(first.daysInMonth() - 1);
        return first.addDays(due - 1);
    };
    const QDateTime candidate = dueIn(monthStart).startOfDay();
    // Strictly before, so with due day 15 a reference of 10 March gives 15 March, but any time on
    // 15 March gives 15 April.
    if (reference < candidate)
        return candidate;
    return dueIn(monthStart.addMonths(1)).startOfDay();
}

QList<CalendarSubtask *> CalendarTask::sortedSubtasks() const
{
    QList<CalendarSubtask *> list = subtasks();
    // A stable sort keeps subtasks with equal creation times in the order subtasks() gave.
    std::stable_sort(list.begin(), list.end(), [](const CalendarSubtask *a, const CalendarSubtask *b) {
        return a->createdAtStored().msecs < b->createdAtStored().msecs;
    });
    return list;
}

QString DailyLog::moodEmoji() const
{
    switch (m_moodScore) {
    case 1:
        return QStringLiteral("\U0001F614");
    case 2:
        return QStringLiteral("\U0001F615");
    case 4:
        return QStringLiteral("\U0001F604");
    case 5:
        return QStringLiteral("\U0001F929");
    // Takes 3 and any score outside 1 to 5.
    default:
        return QStringLiteral("\U0001F60A");
    }
}

QString DailyLog::energyEmoji() const
{
    switch (m_energyScore) {
    case 1:
        return QStringLiteral("\U0001F50B");
    case 2:
        return QStringLiteral("\u26A1");
    case 4:
        return QStringLiteral("\U0001F525");
    case 5:
        return QStringLiteral("\U0001F680");
    default:
        return QStringLiteral("\u2728");
    }
}

int Bill::dueDayInMonth(int dueDay, QDate inMonth)
{
    if (dueDay < 1 || dueDay > 31 || !inMonth.isValid())
        return 0;
    // A due day of 31 becomes 30 in April.
    return std::min(dueDay, inMonth.daysInMonth());
}

bool Bill::isDueOn(QDate day) const
{
    // The validity check is needed: an invalid date has day 0, which would equal the 0 returned
    // for "no due day".
    return day.isValid() && dueDayInMonth(m_dueDay, day) == day.day();
}
