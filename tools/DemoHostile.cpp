/*
 * Fills the ordinary demo set and then rewrites its texts in place, record type by record type,
 * with markup, entities and right-to-left script around the original words. Titles go through five
 * disguises in turn, driven by one counter that runs on across all types, while notes share a
 * single form. Missing and empty texts stay as they are. The set is saved twice, once in plain
 * form by fill and once after the rewriting.
 */
#include "tools/DemoData.h"

#include "model/Achievement.h"
#include "model/AchievementCategory.h"
#include "model/BankAccount.h"
#include "model/Bill.h"
#include "model/CalendarSubtask.h"
#include "model/CalendarTask.h"
#include "model/CreditCard.h"
#include "model/DailyLog.h"
#include "model/Expense.h"
#include "model/Goal.h"
#include "model/Income.h"
#include "model/Investment.h"
#include "model/LinkItem.h"
#include "model/Milestone.h"
#include "model/Settings.h"
#include "model/Step.h"
#include "model/Subscription.h"
#include "model/TaskCategory.h"
#include "platform/store/ObjectContext.h"

#include <functional>

namespace {

// Every text of one kind of record, read and written through its accessors.
template<class T>
struct TextField
{
    // std::function converts what the accessor returns to an optional string, so getters may
    // differ in return type. The setter is a plain member pointer and must have exactly this
    // signature.
    std::function<std::optional<QString>(const T &)> get;
    void (T::*set)(const std::optional<QString> &);
};

// One instance has to serve the whole pass: a new one would start again at the first disguise.
class Disguise
{
public:
    explicit Disguise(const QString &origin)
        : m_origin(origin)
    {
    }

    // A one-line name or title: the person's own words wrapped in one kind
    // of markup or entity, taken in turn.
    QString title(const QString &plain)
    {
        // The counter advances with each title that is wrapped, so the sixth gets the first
        // disguise again. Which record gets which one depends on the order of the calls and of the
        // fetched records.
        return DemoData::hostileTitle(plain, m_next++, m_origin);
    }

    // A note: every kind at once, over two lines.
    QString note(const QString &plain) const { return DemoData::hostileNote(plain, m_origin); }

    // T must be named at the call, as it cannot be deduced from a braced pair of accessors.
    template<class T>
    void titles(ObjectContext &context, TextField<T> field)
    {
        for (T *record : context.fetch<T>()) {
            const std::optional<QString> value = field.get(*record);
            if (value && !value->isEmpty())
                (record->*field.set)(title(*value));
        }
    }

    template<class T>
    void notes(ObjectContext &context, TextField<T> field) const
    {
        for (T *record : context.fetch<T>()) {
            // Both checks are needed: the past daily logs hold a value that is an empty string,
            // and wrapping it would make a note out of nothing.
            const std::optional<QString> value = field.get(*record);
            if (value && !value->isEmpty())
                (record->*field.set)(note(*value));
        }
    }

private:
    QString m_origin;
    int m_next = 0;
};

} // namespace

QString DemoData::hostileTitle(const QString &plain, int variant, const QString &origin)
{
    // Any variant is accepted: 13 gives case 3, and the default takes remainder 4 as well as
    // negative remainders.
    switch (variant % 5) {
    case 0:
        return QStringLiteral("<b>%1</b> <i>plan</i>").arg(plain);
    case 1:
        return QStringLiteral("<u>%1</u> &amp; &lt;3").arg(plain);
    case 2:
        // Both values go in with one arg() call, so a "%2" inside the origin is not taken for a
        // place marker, as it would be with chained calls.
        return QStringLiteral("<a href=\"%1/link\">%2</a>").arg(origin, plain);
    case 3:
        return QStringLiteral("<img src=\"%1/pixel.png\">%2").arg(origin, plain);
    default:
        return QStringLiteral("%1 \u05E9\u05DC\u05D5\u05DD <i>x</i>").arg(plain);
    }
}

QString DemoData::hostileNote(const QString &plain, const QString &origin)
{
    // The origin fills both %2 markers, for the image and for the link.
    return QStringLiteral("<b>%1</b> &amp; <i>more</i>\n<img src=\"%2/note.png\"><a href=\"%2/n\">"
                          "\u0645\u0631\u062D\u0628\u0627</a> &lt;u&gt;")
        .arg(plain, origin);
}

bool DemoData::fillHostile(ObjectContext &context, const QDateTime &now, const QString &origin)
{
    // On failure nothing has been rewritten yet.
    if (!fill(context, now))
        return false;
    Disguise d(origin);
    d.titles<Goal>(context, {&Goal::title, &Goal::setTitle});
    d.notes<Goal>(context, {&Goal::notes, &Goal::setNotes});
    d.titles<Milestone>(context, {&Milestone::title, &Milestone::setTitle});
    d.titles<Step>(context, {&Step::title, &Step::setTitle});
    d.notes<Step>(context, {&Step::notes, &Step::setNotes});
    d.titles<CalendarTask>(context, {&CalendarTask::title, &CalendarTask::setTitle});
    d.notes<CalendarTask>(context, {&CalendarTask::notes, &CalendarTask::setNotes});
    d.titles<CalendarSubtask>(context, {&CalendarSubtask::title, &CalendarSubtask::setTitle});
    d.notes<CalendarSubtask>(context, {&CalendarSubtask::notes, &CalendarSubtask::setNotes});
    // Tasks point to the category record and not to its name, so renaming it here keeps them
    // linked.
    d.titles<TaskCategory>(context, {&TaskCategory::name, &TaskCategory::setName});
    d.titles<Achievement>(context, {&Achievement::title, &Achievement::setTitle});
    d.notes<Achievement>(context, {&Achievement::desc, &Achievement::setDesc});
    d.titles<AchievementCategory>(context, {&AchievementCategory::name, &AchievementCategory::setName});
    d.notes<DailyLog>(context, {&DailyLog::notes, &DailyLog::setNotes});
    d.titles<LinkItem>(context, {&LinkItem::title, &LinkItem::setTitle});
    // A link's category is its own text, so links that shared one can end up with different
    // disguises.
    d.titles<LinkItem>(context, {&LinkItem::category, &LinkItem::setCategory});
    d.titles<BankAccount>(context, {&BankAccount::name, &BankAccount::setName});
    d.titles<CreditCard>(context, {&CreditCard::name, &CreditCard::setName});
    d.titles<Bill>(context, {&Bill::name, &Bill::setName});
    d.notes<Bill>(context, {&Bill::notes, &Bill::setNotes});
    d.titles<Subscription>(context, {&Subscription::name, &Subscription::setName});
    d.titles<Income>(context, {&Income::title, &Income::setTitle});
    d.notes<Income>(context, {&Income::notes, &Income::setNotes});
    d.titles<Expense>(context, {&Expense::title, &Expense::setTitle});
    d.notes<Expense>(context, {&Expense::notes, &Expense::setNotes});
    d.titles<Investment>(context, {&Investment::name, &Investment::setName});
    d.notes<Investment>(context, {&Investment::notes, &Investment::setNotes});
    QString error;
    // If this save fails the result is false, although the plain set was already saved by fill.
    return context.save(&error);
}

void DemoData::fillHostileSettings(UserDefaults &defaults, const QDateTime &now, const QString &origin)
{
    // Has to run first, because the name it stores is read back below and wrapped.
    fillSettings(defaults, now);
    Settings settings(defaults);
    settings.setUserName(hostileTitle(settings.userName(), 0, origin));
}
