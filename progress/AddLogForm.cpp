/*
 * Keeps a goal choice and three scores ready to be written as a journal entry. Setting the view
 * model moves the store subscription to its context and fills the goal list; later goal changes
 * run the same reload(), which also repairs the selection. saveEntry() resolves the selected key
 * to a goal, writes the log for the view model's selected date and has the view model read that
 * day again.
 */
#include "progress/AddLogForm.h"

#include "model/DailyLog.h"
#include "model/Goal.h"
#include "progress/DailyLogViewModel.h"
#include "progress/DailyRecordRules.h"
#include "progress/ProgressRows.h"

namespace {

// Scores outside 1 to 5 are ignored, not clamped: setting 6 while the mood is 3 leaves it at 3.
bool isLevel(int score)
{
    return score >= 1 && score <= 5;
}

} // namespace

AddLogForm::AddLogForm(QObject *parent)
    : QObject(parent)
    , m_goals(new KeyedRowsModel({"key", "title", "colorHex"}, this))
{
}

AddLogForm::~AddLogForm() = default;

ObjectContext *AddLogForm::context() const
{
    return m_viewModel ? m_viewModel->context() : nullptr;
}

void AddLogForm::setViewModel(DailyLogViewModel *viewModel)
{
    if (viewModel == m_viewModel)
        return;
    m_viewModel = viewModel;
    // m_viewModel already points at the new view model, so the old context is reachable only
    // through m_watched. Without this disconnect, changes in the old store would go on triggering
    // reloads.
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = context();
    if (m_watched) {
        connect(m_watched, &ObjectContext::objectsDidChange, this, [this](const ObjectChanges &changes) {
            if (changes.touches<Goal>())
                reload();
        });
    }
    // The goals and the selection are settled before viewModelChanged goes out, so its listeners
    // see the new store's state.
    reload();
    emit viewModelChanged();
}

void AddLogForm::reload()
{
    QList<QVariantMap> rows;
    if (ObjectContext *ctx = context()) {
        for (const Goal *g : ProgressRows::activeGoalsNewestFirst(*ctx))
            rows.append(ProgressRows::goalChip(*g));
    }
    m_goals->setRows(rows);
    // The sheet opens on the newest goal; a chosen goal that leaves the list
    // gives way to the newest one left.
    if (m_goals->indexOf(m_selectedGoalKey) < 0) {
        // With "9" selected and rows "9", "7", archiving goal 9 leaves only "7", which becomes the
        // selection. With no goals left the key is empty and canSave turns false.
        m_selectedGoalKey = rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("key")).toString();
        emit selectedGoalChanged();
    }
}

void AddLogForm::setSelectedGoalKey(const QString &key)
{
    if (key == m_selectedGoalKey || m_goals->indexOf(key) < 0)
        return;
    m_selectedGoalKey = key;
    emit selectedGoalChanged();
}

void AddLogForm::setMoodScore(int score)
{
    if (!isLevel(score) || score == m_moodScore)
        return;
    m_moodScore = score;
    emit moodScoreChanged();
}

void AddLogForm::setEnergyScore(int score)
{
    if (!isLevel(score) || score == m_energyScore)
        return;
    m_energyScore = score;
    emit energyScoreChanged();
}

void AddLogForm::setProductivityScore(int score)
{
    if (!isLevel(score) || score == m_productivityScore)
        return;
    m_productivityScore = score;
    emit productivityScoreChanged();
}

void AddLogForm::setNotes(const QString &notes)
{
    if (notes == m_notes)
        return;
    m_notes = notes;
    emit notesChanged();
}

QStringList AddLogForm::moodEmojis()
{
    return DailyRecordRules::moodEmojis();
}

QStringList AddLogForm::energyEmojis()
{
    return DailyRecordRules::energyEmojis();
}

QStringList AddLogForm::focusEmojis()
{
    return DailyRecordRules::focusEmojis();
}

DailyLog *AddLogForm::saveEntry()
{
    ObjectContext *ctx = context();
    Goal *goal = ctx ? ctx->objectWithId<Goal>(m_selectedGoalKey.toULongLong()) : nullptr;
    // A goal can only be found through a context, and a context only through a view model, so both
    // are non-null below.
    if (!goal)
        return nullptr;
    DailyLog *log = DailyRecordRules::writeJournalEntry(*ctx, *goal, m_viewModel->selectedDate(), qint16(m_moodScore),
                                                        qint16(m_energyScore), qint16(m_productivityScore), m_notes);
    // The view model's own store subscription refreshes its day strip but not its list of logs, so
    // the list has to be fetched here.
    m_viewModel->fetchLogs(m_viewModel->selectedDate());
    return log;
}
