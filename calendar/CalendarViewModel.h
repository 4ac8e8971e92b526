#pragma once

#include "calendar/CalendarSchedule.h"
#include "calendar/KeyedRowsModel.h"
#include "theme/RowStateStore.h"

#include <array>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CalendarSubtask;
class CalendarTask;
#include "platform/store/ObjectContext.h"
class TaskCategory;
class UserDefaults;

// The state and actions behind the calendar page: the month shown with the
// marks of its days, the selected day with its milestones, tasks and bills,
// the task categories, the category filter and the toast. Every record
// change of the calendar goes through here; the lists follow the store and
// update only the rows that changed. Records are named by their store
// object identifier; days by their ISO text ("2026-03-10").
class CalendarViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY monthChanged)
    Q_PROPERTY(int firstWeekdayOffset READ firstWeekdayOffset NOTIFY monthChanged)
    Q_PROPERTY(KeyedRowsModel *days READ days CONSTANT)
    Q_PROPERTY(QString selectedDay READ selectedDayText NOTIFY selectedDayChanged)
    Q_PROPERTY(QDateTime selectedDate READ selectedDateTime NOTIFY selectedDayChanged)
    Q_PROPERTY(QString selectedDateTitle READ selectedDateTitle NOTIFY selectedDayChanged)
    Q_PROPERTY(QString countLine READ countLine NOTIFY milestonesChanged)
    Q_PROPERTY(KeyedRowsModel *milestones READ milestones CONSTANT)
    Q_PROPERTY(KeyedRowsModel *tasks READ tasks CONSTANT)
    Q_PROPERTY(KeyedRowsModel *dayRows READ dayRows CONSTANT)
    Q_PROPERTY(int dayTaskCount READ dayTaskCount NOTIFY tasksChanged)
    Q_PROPERTY(QVariantList categoriesInUse READ categoriesInUse NOTIFY categoriesInUseChanged)
    Q_PROPERTY(KeyedRowsModel *categoryChips READ categoryChips CONSTANT)
    Q_PROPERTY(RowStateStore *rowStates READ rowStates CONSTANT)
    Q_PROPERTY(QString filterCategoryId READ filterCategoryId WRITE setFilterCategoryId NOTIFY tasksChanged)
    Q_PROPERTY(QString filterCategoryLabel READ filterCategoryLabel NOTIFY tasksChanged)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY categoriesChanged)
    Q_PROPERTY(QVariantList bills READ bills NOTIFY billsChanged)
    Q_PROPERTY(QString toastMessage READ toastMessage NOTIFY toastChanged)
    Q_PROPERTY(bool showToast READ showToast NOTIFY toastChanged)
    Q_PROPERTY(QStringList hiddenGoalIds READ hiddenGoalIds WRITE setHiddenGoalIds NOTIFY hiddenGoalIdsChanged)
    Q_PROPERTY(QDateTime repeatUntilDate READ repeatUntilDate WRITE setRepeatUntilDate NOTIFY repeatUntilDateChanged)
    Q_PROPERTY(QDateTime repeatUntilMinimum READ repeatUntilMinimum NOTIFY selectedDayChanged)
    Q_PROPERTY(QStringList repeatFrequencies READ repeatFrequencies CONSTANT)
    Q_PROPERTY(QVariantList presetColors READ presetColors CONSTANT)
public:
    // How long the toast stays and how long it takes to leave.
    static constexpr int toastShownMs = 2000;
    static constexpr int toastLeavingMs = 350;
    static inline const QString defaultCategoryColor = QStringLiteral("#8B5CF6");

    // Works on the store's view context unless given another one.
    explicit CalendarViewModel(QObject *parent = nullptr);
    explicit CalendarViewModel(ObjectContext *context, QObject *parent = nullptr);
    ~CalendarViewModel() override;

    [[nodiscard]] ObjectContext *context() const { return m_context; }

    [[nodiscard]] QDate currentMonth() const { return m_currentMonth; }
    [[nodiscard]] QString monthTitle() const;
    [[nodiscard]] int firstWeekdayOffset() const;
    [[nodiscard]] KeyedRowsModel *days() const { return m_days; }
    [[nodiscard]] QDate selectedDay() const { return m_selectedDay; }
    [[nodiscard]] QString selectedDayText() const { return m_selectedDay.toString(Qt::ISODate); }
    [[nodiscard]] QDateTime selectedDateTime() const { return m_selectedDay.startOfDay(); }
    [[nodiscard]] QString selectedDateTitle() const;
    [[nodiscard]] QString countLine() const;
    [[nodiscard]] KeyedRowsModel *milestones() const { return m_milestones; }
    [[nodiscard]] KeyedRowsModel *tasks() const { return m_tasks; }
    // The day panel's rows in one list, so that only those in view are
    // built: the shown tasks ("task"), the bills ("bills"), the title of
    // the goals ("goals") and the milestones due ("milestone"). A task's
    // row is keyed by the slot it holds in the list, its record by taskId.
    [[nodiscard]] KeyedRowsModel *dayRows() const { return m_dayRows; }
    // Every task of the selected day, whatever the filter.
    [[nodiscard]] const QList<CalendarTask *> &tasksForSelectedDate() const { return m_dayTasks; }
    [[nodiscard]] int dayTaskCount() const { return int(m_dayTasks.size()); }
    [[nodiscard]] QVariantList categoriesInUse() const { return m_categoriesInUse; }
    // The same categories as rows keyed by category ("key", "label",
    // "chipColor"): another day mostly reorders the chips, which then move
    // instead of being made afresh.
    [[nodiscard]] KeyedRowsModel *categoryChips() const { return m_categoryChips; }
    // What the task and subtask rows were doing when they scrolled out of
    // view, by record, for as long as the day lists them.
    [[nodiscard]] RowStateStore *rowStates() const { return m_rowStates; }
    [[nodiscard]] QString filterCategoryId() const;
    void setFilterCategoryId(const QString &categoryId);
    [[nodiscard]] QString filterCategoryLabel() const;
    [[nodiscard]] QVariantList categories() const;
    [[nodiscard]] const QList<TaskCategory *> &categoryRecords() const { return m_categories; }
    [[nodiscard]] QVariantList bills() const;
    [[nodiscard]] QString toastMessage() const { return m_toastMessage; }
    [[nodiscard]] bool showToast() const { return m_showToast; }
    [[nodiscard]] QStringList hiddenGoalIds() const;
    void setHiddenGoalIds(const QStringList &ids);
    [[nodiscard]] QDateTime repeatUntilDate() const { return m_repeatUntilDate; }
    void setRepeatUntilDate(const QDateTime &date);
    [[nodiscard]] QDateTime repeatUntilMinimum() const;
    [[nodiscard]] static QStringList repeatFrequencies();
    [[nodiscard]] static QVariantList presetColors();

    // Month and day.
    Q_INVOKABLE void previousMonth();
    Q_INVOKABLE void nextMonth();
    Q_INVOKABLE void selectDay(const QString &isoDay);
    void selectDay(QDate day);

    // Tasks of the selected day. addTask stores the title as typed (an empty
    // one adds nothing) and returns whether it added a task.
    Q_INVOKABLE bool addTask(const QString &title, const QString &categoryId, const QString &repeatFrequency);
    Q_INVOKABLE void carryForward(const QString &taskId);
    Q_INVOKABLE void scheduleFollowUp(const QString &taskId, const QDateTime &date);
    Q_INVOKABLE void toggleTask(const QString &taskId);
    Q_INVOKABLE void deleteTask(const QString &taskId);
    Q_INVOKABLE void addSubtask(const QString &taskId, const QString &title);
    Q_INVOKABLE void toggleSubtask(const QString &subtaskId);
    Q_INVOKABLE void deleteSubtask(const QString &subtaskId);
    Q_INVOKABLE void renameTask(const QString &taskId, const QString &text);
    Q_INVOKABLE void renameSubtask(const QString &subtaskId, const QString &text);
    Q_INVOKABLE void updateTaskNotes(const QString &taskId, const QString &text);
    Q_INVOKABLE void updateSubtaskNotes(const QString &subtaskId, const QString &text);
    // Stores a category with the name and colour exactly as given; its id.
    Q_INVOKABLE QString createCategory(const QString &name, const QString &colorHex);

    // The earliest day a follow-up may be scheduled for (tomorrow) and the
    // date a new task row proposes (one day from now).
    Q_INVOKABLE QDateTime followUpMinimum() const;
    Q_INVOKABLE QDateTime followUpProposal() const;

    // Per-day ticks and notes of steps, kept in the settings. `stepId` is the
    // step's UUID text ("" for none).
    Q_INVOKABLE bool stepChecked(const QString &stepId, const QString &isoDay) const;
    Q_INVOKABLE void setStepChecked(const QString &stepId, const QString &isoDay, bool checked);
    Q_INVOKABLE QString stepNote(const QString &stepId, const QString &isoDay) const;
    Q_INVOKABLE void saveStepNote(const QString &stepId, const QString &isoDay, const QString &text);

    // Records by their object identifier (tests and tools).
    [[nodiscard]] CalendarTask *task(const QString &taskId) const;
    [[nodiscard]] CalendarSubtask *subtask(const QString &subtaskId) const;
    [[nodiscard]] TaskCategory *category(const QString &categoryId) const;

signals:
    void monthChanged();
    void selectedDayChanged();
    void milestonesChanged();
    void tasksChanged();
    void categoriesInUseChanged();
    void categoriesChanged();
    void billsChanged();
    void toastChanged();
    void hiddenGoalIdsChanged();
    void repeatUntilDateChanged();
    // The step ticks and notes of a day were written.
    void stepMarksChanged();

private:
    void storeChanged();
    void save();
    void setToast(const QString &message);
    void copyTask(const CalendarTask &source, QDate day, bool followUp);
    void reloadMarks();
    void publishMarks();
    [[nodiscard]] const CalendarSchedule::MilestoneSchedule &schedule();
    void reloadMilestones();
    void reloadTasks();
    void reloadCategories();
    void reloadBills();
    void publishTasks();
    void reloadCategoriesInUse();
    void publishDayRows();
    [[nodiscard]] QSet<quint64> hiddenGoals() const;
    // A task's subtask rows, made on first use and brought up to date.
    [[nodiscard]] KeyedRowsModel *subtaskRowsFor(CalendarTask &task);
    // The same by record, made on first use, else as they stand.
    [[nodiscard]] KeyedRowsModel *subtaskRowsFor(const QString &taskId);
    // The subtask rows of a task slot of the day list, made to show the
    // task's subtask rows.
    [[nodiscard]] KeyedRowsModel *slotSubtaskRows(const QString &slot, const KeyedRowsModel *taskSubtasks);
    // A text or colour of a milestone card (goalTitle, milestoneTitle,
    // goalColor, frequencyLabel, frequencyIcon, frequencyColor) from the
    // records of its row.
    [[nodiscard]] QVariant milestoneCardField(const QVariantMap &row, QLatin1String field) const;
    // The steps of a milestone card for the day, as its step rows read them.
    [[nodiscard]] QVariantList stepRows(const QString &milestoneId, const QString &isoDay) const;

    QPointer<ObjectContext> m_context;
    UserDefaults *m_defaults = nullptr;
    QDate m_currentMonth;
    QDate m_selectedDay;
    QSet<QString> m_hiddenGoalIds;
    QList<CalendarTask *> m_dayTasks;
    QList<TaskCategory *> m_categories;
    // Kept, so the filter chips are made afresh only when their list changes.
    QVariantList m_categoriesInUse;
    quint64 m_filterCategory = 0; // none: 0
    int m_dueMilestones = 0;
    QVariantList m_bills;
    QString m_toastMessage;
    bool m_showToast = false;
    QTimer m_toastHide;
    QTimer m_toastClear;
    QDateTime m_repeatUntilDate;
    // The milestone rules and the shown month's marks, worked out again only
    // when the records, the hidden goals, the month or the date change.
    std::shared_ptr<const CalendarSchedule::MilestoneSchedule> m_schedule;
    std::optional<QDate> m_scheduleToday;
    std::shared_ptr<const std::vector<CalendarSchedule::DayMarks>> m_marks;
    // The month's cells as last published, kept with the store: the page
    // opened again on the same month and day shares them.
    struct DayCells
    {
        std::shared_ptr<const std::vector<CalendarSchedule::DayMarks>> marks;
        QDate today;
        QDate selected;
        QList<QVariantMap> rows;
    };
    DayCells m_ownDayCells; // without a store
    KeyedRowsModel *m_days = nullptr;
    KeyedRowsModel *m_milestones = nullptr;
    KeyedRowsModel *m_tasks = nullptr;
    KeyedRowsModel *m_dayRows = nullptr;
    KeyedRowsModel *m_categoryChips = nullptr;
    RowStateStore *m_rowStates = nullptr;
    // The records whose rows may keep their state: the day's listed tasks
    // with their subtasks, and its milestones.
    QSet<QString> m_listedTasks;
    QSet<QString> m_listedMilestones;
    QHash<quint64, KeyedRowsModel *> m_subtaskRows;
    // Each shown task's row as last published, and its row in the day list
    // with the place it had there. They stand while no task, subtask or
    // category changed (taskRowsStamp), so another day reuses the rows of the
    // tasks that repeat, and the lists find them unchanged at a glance. They
    // are kept with the store, so the page opened again shares the rows it
    // made last time rather than making every map anew.
    struct TaskRows
    {
        std::array<quint64, 3> stamp{};
        QHash<quint64, QVariantMap> rows;
        QHash<QString, QVariantMap> dayRows;
    };
    [[nodiscard]] TaskRows &taskRows();
    [[nodiscard]] std::array<quint64, 3> taskRowsStamp() const;
    // The stamp this model last published its tasks at: a change since then
    // brings the subtask rows it made up to date, even where the kept rows
    // were already made afresh for another model.
    std::array<quint64, 3> m_taskRowsStamp{};
    TaskRows m_ownTaskRows; // without a store
    // The milestones of the day as the milestone list and as the day list
    // hold them, kept with the store for the same reason.
    struct MilestoneRows
    {
        std::shared_ptr<const CalendarSchedule::MilestoneSchedule> schedule;
        QDate day;
        std::array<quint64, 3> generations{};
        QList<QVariantMap> rows;
        QList<QVariantMap> dayRows;
        QSet<QString> listed;
    };
    QList<QVariantMap> m_dayMilestoneRows;
    // Places in a list that records hold: a record keeps its slot while the
    // list shows it, a record coming in takes a slot that one leaving left
    // (in list order), and slots are numbered as they are first needed. The
    // list then hands a row over to the new record instead of destroying
    // one row and making another.
    struct Slots
    {
        QHash<QString, QString> slotOf;
        QHash<QString, QString> recordOf;
        QStringList order;
        quint64 last = 0;
        // The slots of the records listed now, in their order.
        QStringList assign(const QStringList &records);
    };
    Slots m_taskSlots;
    // Each task slot's subtask rows, keyed by subtask slot ("subtaskId"
    // names the record), and the task's rows they were made from.
    struct SlotSubtasks
    {
        KeyedRowsModel *rows = nullptr;
        Slots places;
        QList<QVariantMap> source;
    };
    QHash<QString, SlotSubtasks> m_slotSubtasks;
};
