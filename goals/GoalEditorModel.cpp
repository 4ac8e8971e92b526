/*
 * Holds the values of the goal form and turns them into a stored goal. The setters ignore an
 * unchanged value and otherwise announce the field together with the derived values that read it,
 * which keeps bindings current. For an edit, the view model and the goal id must be set before
 * loadGoalForEditing() copies the stored values in through those setters; saveGoal() then writes
 * to the goal, looked up again by id. With an empty id, saveGoal() inserts a new goal instead.
 */
#include "goals/GoalEditorModel.h"

#include "goals/GoalTexts.h"
#include "goals/GoalsViewModel.h"
#include "model/Goal.h"
#include "platform/Clock.h"
#include "model/PersistenceController.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/store/ObjectContext.h"

#include <QUuid>

// m_deadline is filled although m_hasDeadline starts false, so switching the deadline on has a
// future day to show at once.
GoalEditorModel::GoalEditorModel(QObject *parent)
    : QObject(parent)
    , m_deadline(Clock::now().addSecs(defaultDeadlineOffsetSecs))
{
}

GoalEditorModel::~GoalEditorModel() = default;

// loadGoalForEditing() tests stored categories against this list, so a goal whose category is
// dropped or respelled here opens in custom mode. The initial m_category must stay one of these
// entries.
QStringList GoalEditorModel::suggestions()
{
    return {QStringLiteral("Personal"), QStringLiteral("Career"), QStringLiteral("Fitness"),
            QStringLiteral("Learning"), QStringLiteral("Finance"), QStringLiteral("Health"),
            QStringLiteral("Relationships"), QStringLiteral("Creativity")};
}

// The first entry is also the initial m_selectedColorHex and the fallback for a goal without a
// colour; change the three together.
QStringList GoalEditorModel::colorPalette()
{
    return {QStringLiteral("#4F46E5"), QStringLiteral("#0891B2"), QStringLiteral("#059669"),
            QStringLiteral("#D97706"), QStringLiteral("#F97316"), QStringLiteral("#E11D48"),
            QStringLiteral("#7C3AED"), QStringLiteral("#2563EB")};
}

void GoalEditorModel::setViewModel(GoalsViewModel *viewModel)
{
    if (m_viewModel == viewModel)
        return;
    m_viewModel = viewModel;
    emit viewModelChanged();
}

// Switches between new and edit mode but leaves the form's fields alone; loadGoalForEditing() is a
// separate call.
void GoalEditorModel::setGoalId(const QString &goalId)
{
    if (m_goalId == goalId)
        return;
    m_goalId = goalId;
    emit goalIdChanged();
}

// Keeps the id as decimal text rather than the pointer, so the form never holds on to a Goal. Null
// returns the form to new-goal mode.
void GoalEditorModel::setGoalToEdit(Goal *goal)
{
    setGoalId(goal ? QString::number(goal->objectId()) : QString());
}

// Looked up afresh on each call. m_viewModel is a QPointer and turns null if the view model is
// destroyed first, which ends here as "no goal".
Goal *GoalEditorModel::goalToEdit() const
{
    if (m_goalId.isEmpty() || !m_viewModel)
        return nullptr;
    return m_viewModel->goal(m_goalId);
}

QString GoalEditorModel::headerTitle() const
{
    return isEditing() ? QStringLiteral("Edit Goal") : QStringLiteral("New Goal");
}

QString GoalEditorModel::saveTitle() const
{
    return isEditing() ? QStringLiteral("Save Changes") : QStringLiteral("Create Goal");
}

void GoalEditorModel::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
    emit canSaveChanged();
}

void GoalEditorModel::setCategoryInternal(const QString &category)
{
    if (m_category == category)
        return;
    m_category = category;
    emit categoryChanged();
    emit effectiveCategoryChanged();
}

void GoalEditorModel::setCustomCategory(const QString &text)
{
    if (m_customCategory == text)
        return;
    m_customCategory = text;
    emit customCategoryChanged();
    emit effectiveCategoryChanged();
}

void GoalEditorModel::setIsCustomCategory(bool on)
{
    if (m_isCustomCategory == on)
        return;
    m_isCustomCategory = on;
    emit isCustomCategoryChanged();
    emit effectiveCategoryChanged();
}

void GoalEditorModel::setSelectedColorHex(const QString &hex)
{
    if (m_selectedColorHex == hex)
        return;
    m_selectedColorHex = hex;
    emit selectedColorHexChanged();
}

void GoalEditorModel::setPriority(int priority)
{
    if (m_priority == priority)
        return;
    m_priority = priority;
    emit priorityChanged();
}

void GoalEditorModel::setHasDeadline(bool on)
{
    if (m_hasDeadline == on)
        return;
    m_hasDeadline = on;
    emit hasDeadlineChanged();
}

// An invalid date-time is dropped, so m_deadline keeps its last usable value.
void GoalEditorModel::setDeadline(const QDateTime &deadline)
{
    if (m_deadline == deadline || !deadline.isValid())
        return;
    m_deadline = deadline;
    emit deadlineChanged();
}

void GoalEditorModel::setDeadlineDate(int year, int month, int day)
{
    // A day that does not exist, such as 30 February, is ignored instead of rolling over into
    // March.
    const QDate date(year, month, day);
    if (!date.isValid())
        return;
    setDeadline(QDateTime(date, m_deadline.time()));
}

void GoalEditorModel::setNotes(const QString &notes)
{
    if (m_notes == notes)
        return;
    m_notes = notes;
    emit notesChanged();
}

void GoalEditorModel::setNeedsMoney(bool on)
{
    if (m_needsMoney == on)
        return;
    m_needsMoney = on;
    emit needsMoneyChanged();
    emit canSaveChanged();
}

void GoalEditorModel::setTargetAmountText(const QString &text)
{
    if (m_targetAmountText == text)
        return;
    m_targetAmountText = text;
    emit targetAmountTextChanged();
    emit canSaveChanged();
}

// In custom mode an empty text falls back to the default category, not to the suggestion still
// held in m_category.
QString GoalEditorModel::effectiveCategory() const
{
    if (!m_isCustomCategory)
        return m_category;
    // The custom text is not trimmed: a category of spaces is kept as typed.
    return m_customCategory.isEmpty() ? GoalTexts::defaultCategory : m_customCategory;
}

bool GoalEditorModel::canSave() const
{
    return GoalTexts::canSaveGoal(m_title, m_needsMoney, m_targetAmountText);
}

double GoalEditorModel::targetAmount() const
{
    return GoalTexts::parseAmount(m_targetAmountText).value_or(0.0);
}

void GoalEditorModel::chooseSuggestion(const QString &category)
{
    // Custom mode ends first, so clearing the text last no longer affects effectiveCategory().
    // From custom "Music" over "Personal", choosing "Career" gives Music, Personal, Career, and
    // never the default.
    setIsCustomCategory(false);
    setCategoryInternal(category);
    setCustomCategory(QString());
}

void GoalEditorModel::chooseCustom()
{
    setIsCustomCategory(true);
}

// Without a goal id, a view model or a matching goal, the form stays as it was.
void GoalEditorModel::loadGoalForEditing()
{
    Goal *g = goalToEdit();
    if (!g)
        return;
    setTitle(g->title().value_or(GoalTexts::untitled));
    const QString c = g->category().value_or(GoalTexts::defaultCategory);
    // The match is exact and case-sensitive: "Fitness" selects the suggestion, while "fitness"
    // becomes custom text and is saved back unchanged.
    if (suggestions().contains(c)) {
        setCategoryInternal(c);
        setIsCustomCategory(false);
    } else {
        setIsCustomCategory(true);
        setCustomCategory(c);
    }
    setSelectedColorHex(g->colorHex().value_or(QStringLiteral("#4F46E5")));
    setPriority(g->priority());
    if (const auto deadline = g->deadline()) {
        setHasDeadline(true);
        setDeadline(*deadline);
    }
    setNotes(g->notes().value_or(QString()));
    setNeedsMoney(g->needsMoney());
    // Zero or less loads as empty text, which targetAmount() reads back as 0.
    setTargetAmountText(g->targetAmount() > 0 ? GoalTexts::standardDoubleText(g->targetAmount())
                                              : QString());
}

// Covers what creating and editing have in common; saveGoal() sets the money fields itself in both
// branches.
void GoalEditorModel::writeCommonFields(Goal &goal) const
{
    goal.setTitle(m_title);
    goal.setCategory(effectiveCategory());
    goal.setColorHex(m_selectedColorHex);
    goal.setPriority(static_cast<qint16>(m_priority));
    // A switched-off deadline is stored as none, even though m_deadline still holds a date.
    goal.setDeadline(m_hasDeadline ? std::optional<QDateTime>(m_deadline) : std::nullopt);
    // Empty notes are stored as absent, the reverse of loadGoalForEditing(), which shows absent
    // notes as empty.
    goal.setNotes(m_notes.isEmpty() ? std::nullopt : std::optional<QString>(m_notes));
}

bool GoalEditorModel::saveGoal()
{
    // Checked again here, whatever state the button was in. This is the one path that returns
    // false, and finished() is not emitted on it.
    if (!canSave() || !m_viewModel || !m_viewModel->context())
        return false;
    ObjectContext &context = *m_viewModel->context();
    // Stored even when m_needsMoney is off, so the amount does not depend on the switch.
    const double amount = targetAmount();
    if (isEditing()) {
        Goal *g = goalToEdit();
        if (g) {
            writeCommonFields(*g);
            g->setNeedsMoney(m_needsMoney);
            g->setTargetAmount(amount);
            // A failed save stays pending and goes out with the next one.
            (void)context.save();
        }
    } else {
        Goal *g = context.insert<Goal>();
        g->setId(QUuid::createUuid());
        writeCommonFields(*g);
        g->setCreatedAt(Clock::now());
        g->setStreak(0);
        g->setMomentumState(QStringLiteral("coasting"));
        g->setIsArchived(false);
        g->setNeedsMoney(m_needsMoney);
        g->setTargetAmount(amount);
        (void)context.save();
        // Logged for new goals only, and regardless of how the save went.
        AnalyticsService::shared().logEvent(AnalyticsEvents::goalCreated,
                                            {{AnalyticsParameterNames::category, effectiveCategory()}});
    }
    emit finished();
    return true;
}
