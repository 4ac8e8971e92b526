/*
 * Turns one goal record into the texts, figures and milestone rows a page shows, and writes the
 * page's edits back to the object context. Only the goal's id is kept, and the record is looked up
 * again on each read, so a goal that is gone or deleted gives fallback values. The by-id entry
 * points resolve text ids to records and hand them to the record operations, which change the
 * records, save and publish. Publishing rebuilds the rows, passes them to the list model and then
 * signals the page; it also follows every change notice from the context.
 */
#include "goal_detail/GoalDetailViewModel.h"

#include "goal_detail/AddMilestoneDraft.h"
#include "model/Enumerations.h"
#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/PersistenceController.h"
#include "model/Step.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/store/ObjectContext.h"
#include "theme/ColorConversion.h"

#include "platform/Formatting.h"
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kUntitledGoal = QStringLiteral("Untitled Goal");
const QString kUntitledMilestone = QStringLiteral("Untitled Milestone");
const QString kUntitledStep = QStringLiteral("Untitled Step");
const QString kDefaultCategory = QStringLiteral("Personal");

// Decimal text form of a record's id, and the empty string for null. byObjectId() reads the same
// form back, so the two must change together.
QString idText(const Record *record)
{
    return record ? QString::number(record->objectId()) : QString();
}

// Looks up a record from its text id and gives null for a missing context, an empty id or text
// that is not a number. It does not test for deletion; goal() and the operations that change
// records do that themselves.
template<class T>
T *byObjectId(ObjectContext *context, const QString &objectId)
{
    if (!context || objectId.isEmpty())
        return nullptr;
    bool ok = false;
    const quint64 id = objectId.toULongLong(&ok);
    // A failed conversion yields 0, so without this test a text such as "abc" would be looked up
    // as id 0.
    if (!ok)
        return nullptr;
    return context->objectWithId<T>(id);
}

QString frequencySymbol(MilestoneFrequency f)
{
    // There is no default case, so a compiler can warn when a new frequency lacks a symbol. The
    // return after the switch covers values outside the enumeration.
    switch (f) {
    case MilestoneFrequency::oneTime: return QStringLiteral("checkmark.seal.fill");
    case MilestoneFrequency::daily: return QStringLiteral("sun.max.fill");
    case MilestoneFrequency::weekly: return QStringLiteral("7.circle.fill");
    case MilestoneFrequency::monthly: return QStringLiteral("calendar");
    case MilestoneFrequency::quarterly: return QStringLiteral("3.circle.fill");
    case MilestoneFrequency::biYearly: return QStringLiteral("2.circle.fill");
    case MilestoneFrequency::annually: return QStringLiteral("star.fill");
    }
    return QStringLiteral("circle");
}

} // namespace

GoalDetailViewModel::GoalDetailViewModel(QObject *parent)
    : GoalDetailViewModel(PersistenceController::shared().viewContext(), parent)
{
}

// The context may be null: lookups then find nothing, the figures fall back and the operations do
// nothing.
GoalDetailViewModel::GoalDetailViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_milestones(new MilestoneListModel(this))
{
    // With this object as the timer's context, Qt drops the pending work if the view model is
    // destroyed first.
    m_schedule = [this](int ms, std::function<void()> work) {
        QTimer::singleShot(ms, this, std::move(work));
    };
    if (m_context) {
        // The goal may be changed elsewhere (the editor, the check-in), and a
        // deleted goal must empty the page rather than show stale figures.
        connect(m_context, &ObjectContext::objectsDidChange, this, [this](const ObjectChanges &) {
            publish();
        });
    }
}

GoalDetailViewModel::~GoalDetailViewModel() = default;

Goal *GoalDetailViewModel::goal() const
{
    Goal *g = byObjectId<Goal>(m_context, m_goalId);
    // A record marked as deleted can still be found by its id, so it is treated here as no goal at
    // all.
    return g && !g->isDeleted() ? g : nullptr;
}

void GoalDetailViewModel::setGoal(Goal *goal)
{
    setGoalId(idText(goal));
}

void GoalDetailViewModel::setGoalId(const QString &objectId)
{
    // Setting the same id again is a no-op: expanded cards stay open and nothing is signalled.
    if (m_goalId == objectId)
        return;
    // Another goal starts with its own page state.
    m_goalId = objectId;
    m_expanded.clear();
    setShowConfetti(false);
    // The new id is already in place here, so a handler that reads goal() gets the new record. The
    // rows still belong to the previous goal until publish() runs.
    emit goalChanged();
    publish();
}

// ---- figures ---------------------------------------------------------------

QString GoalDetailViewModel::title() const
{
    const Goal *g = goal();
    // Only a missing title gets the placeholder; a stored empty string is shown as it is. No goal
    // at all gives an empty text.
    return g ? g->title().value_or(kUntitledGoal) : QString();
}

QString GoalDetailViewModel::category() const
{
    const Goal *g = goal();
    return g ? g->category().value_or(kDefaultCategory) : QString();
}

QColor GoalDetailViewModel::goalColor() const
{
    const Goal *g = goal();
    // No goal and a goal without a stored colour take the same path, so both get the default of
    // goalColorFromHex().
    return goalColorFromHex(g ? g->colorHex() : std::nullopt);
}

int GoalDetailViewModel::priority() const
{
    const Goal *g = goal();
    const int p = g ? g->priority() : 2;
    return (p >= 1 && p <= 3) ? p : 2; // an unknown stored value shows as medium
}

QString GoalDetailViewModel::momentum() const
{
    const Goal *g = goal();
    return rawValue(g ? g->momentum() : MomentumState::coasting);
}

QString GoalDetailViewModel::notes() const
{
    const Goal *g = goal();
    return g ? g->notes().value_or(QString()) : QString();
}

QString GoalDetailViewModel::deadlineText() const
{
    const Goal *g = goal();
    if (!g || !g->deadline())
        return {};
    return Formatting::dateFromSkeleton(*g->deadline(), QStringLiteral("yMMMd"));
}

bool GoalDetailViewModel::isOverdue() const
{
    const Goal *g = goal();
    return g && g->isOverdue();
}

int GoalDetailViewModel::streak() const
{
    const Goal *g = goal();
    return g ? g->streak() : 0;
}

double GoalDetailViewModel::progress() const
{
    const Goal *g = goal();
    return g ? g->overallProgress() : 0.0;
}

QString GoalDetailViewModel::percentText() const
{
    return QString::number(wholePercent(progress())) + QLatin1Char('%');
}

bool GoalDetailViewModel::hasSteps() const
{
    const Goal *g = goal();
    return g && g->totalStepCount() > 0;
}

bool GoalDetailViewModel::isArchived() const
{
    const Goal *g = goal();
    return g && g->isArchived();
}

QString GoalDetailViewModel::achieveMessage() const
{
    // title() is empty without a goal, so the placeholder is chosen here. A goal titled Run gives:
    // "Run" will be marked as complete.
    return QLatin1Char('"') + (hasGoal() ? title() : kUntitledGoal)
        + QStringLiteral("\" will be marked as complete.");
}

// One entry per frequency, in the order of allCases(). The "raw" text is the form that
// setFrequencyOf() takes back.
QVariantList GoalDetailViewModel::frequencies()
{
    QVariantList out;
    for (MilestoneFrequency f : allCases<MilestoneFrequency>()) {
        out.append(QVariantMap{
            {QStringLiteral("raw"), rawValue(f)},
            {QStringLiteral("symbol"), frequencySymbol(f)},
            {QStringLiteral("color"), colorFromHex(frequencyColor(f))},
        });
    }
    return out;
}

// Rebuilds every row from the records and lets the list model work out what differs. Without a
// goal the list stays empty, which clears the cards.
void GoalDetailViewModel::publish()
{
    QList<MilestoneListModel::Row> rows;
    if (const Goal *g = goal()) {
        for (const Milestone *m : g->sortedMilestones()) {
            MilestoneListModel::Row row;
            row.milestoneId = idText(m);
            row.title = m->title().value_or(kUntitledMilestone);
            const auto freq = m->frequency() ? fromRawValue<MilestoneFrequency>(*m->frequency())
                                             : std::nullopt;
            // Stored text that matches no frequency counts as none, so the card falls back to the
            // milestone's title as its label.
            row.frequency = freq ? rawValue(*freq) : QString();
            row.label = freq ? row.frequency : row.title;
            row.isCompleted = m->isCompleted();
            const QList<Step *> steps = m->sortedSteps();
            const int done = int(m->completedStepsCount());
            row.countText = QStringLiteral("%1/%2").arg(done).arg(steps.size());
            // The empty case avoids dividing zero by zero. With 2 of 5 steps done the text is
            // "2/5" and the progress 0.4; the casts keep the division from truncating to 0.
            row.progress = steps.isEmpty() ? 0.0 : double(done) / double(steps.size());
            // Expansion is not part of the record, so it has to be merged in on each rebuild or
            // the cards would close after every edit.
            row.isExpanded = m_expanded.contains(row.milestoneId);
            for (const Step *s : steps) {
                // The stored input type goes through the enumeration and back, so the page
                // receives one of the two known texts even when the stored one is missing or
                // unknown.
                row.steps.append({idText(s), s->title().value_or(kUntitledStep), s->isCompleted(),
                                  int(s->priority()),
                                  stepInputTypeRawValue(stepInputTypeOfStored(s->inputType()))});
            }
            rows.append(row);
        }
    }
    // The rows are replaced before the signal, so a handler of changed() sees figures and cards of
    // the same state.
    m_milestones->setRows(rows);
    emit changed();
}

void GoalDetailViewModel::finish()
{
    if (m_context)
        m_context->save(); // a failed save stays pending and goes with the next one
    publish();
}

void GoalDetailViewModel::setShowConfetti(bool show)
{
    // Signals only on a real change, so a completion during a running burst causes no second
    // notification.
    if (m_showConfetti == show)
        return;
    m_showConfetti = show;
    emit showConfettiChanged();
}

// ---- operations ------------------------------------------------------------

void GoalDetailViewModel::adjustManualProgress(double delta)
{
    // Moves the manual progress by delta and keeps it within 0 to 1. From a value on the grid, a
    // delta below 0.025 has no effect: 0.40 + 0.02 gives 8.4, which rounds to 8 and back to 0.40.
    Goal *g = goal();
    if (!g)
        return;
    // Snapping to the grid of twentieths keeps every press landing on a whole
    // percentage; summing 0.05 repeatedly drifts (0.39999999999999997) and the
    // truncated percentage would show 39 %.
    double value = std::round((g->manualProgress() + delta) * 20.0) / 20.0;
    // Written as a negated comparison so that NaN, for which every ordering test is false, also
    // becomes 0. Negative zero is normalised too.
    if (!(value > 0))
        value = 0;
    // A press past the end stops at full: 0.95 + 0.10 rounds to 1.05 and is cut to 1.
    if (value > 1)
        value = 1;
    g->setManualProgress(value);
    finish();
}

Milestone *GoalDetailViewModel::addMilestone(const QString &title, std::optional<MilestoneFrequency> frequency,
                                             const QList<PendingStep> &steps,
                                             const std::optional<QDateTime> &dueDate)
{
    Goal *g = goal();
    if (!g || !m_context)
        return nullptr;
    // After every existing milestone, also once some were deleted: a count
    // would repeat an order still in use.
    int order = 0;
    // With orders 0 and 2 left after a deletion, the new milestone gets 3, where a count would
    // give 2 again. The first milestone of a goal gets 0.
    for (const Milestone *m : g->sortedMilestones())
        order = std::max(order, int(m->order()) + 1);
    // The order is stored in 16 bits. Without the cap, 32768 would turn negative in the cast
    // below.
    order = std::min(order, int(std::numeric_limits<qint16>::max()));

    Milestone *milestone = m_context->insert<Milestone>();
    milestone->setId(QUuid::createUuid());
    milestone->setTitle(title);
    milestone->setOrder(qint16(order));
    milestone->setIsCompleted(false);
    milestone->setCreatedAt(Clock::now());
    milestone->setDueDate(dueDate);
    milestone->setFrequency(frequency ? std::optional<QString>(rawValue(*frequency))
                                      : std::nullopt);
    milestone->setGoal(g);

    // Whole-second offsets keep the steps in list order by creation time; an
    // empty draft still uses up its position.
    for (int i = 0; i < steps.size(); ++i) {
        const PendingStep &pending = steps.at(i);
        if (pending.title.isEmpty())
            continue;
        Step *step = m_context->insert<Step>();
        step->setId(QUuid::createUuid());
        step->setTitle(pending.title);
        step->setInputType(stepInputTypeRawValue(pending.inputType));
        step->setPriority(2);
        step->setIsCompleted(false);
        // Drafts "A", "" and "B" become two steps, created at about now and now plus 2 seconds.
        step->setCreatedAt(Clock::now().addSecs(i));
        step->setIsRecurring(false);
        step->setMilestone(milestone);
    }
    finish();
    return milestone;
}

Step *GoalDetailViewModel::addStep(Milestone *milestone, const QString &title,
                                   const std::optional<QString> &notes, qint16 priority,
                                   StepInputType inputType)
{
    // A null milestone is an expected input, since addStepTo() passes on whatever its lookup
    // returned.
    if (!m_context || !milestone || milestone->isDeleted())
        return nullptr;
    Step *step = m_context->insert<Step>();
    step->setId(QUuid::createUuid());
    step->setTitle(title);
    // Empty notes are left unset, so a step without notes has no value instead of an empty string.
    if (notes && !notes->isEmpty())
        step->setNotes(notes);
    step->setPriority(priority);
    step->setInputType(stepInputTypeRawValue(inputType));
    step->setIsCompleted(false);
    step->setCreatedAt(Clock::now());
    step->setIsRecurring(false);
    step->setMilestone(milestone);
    // An open step added to a finished milestone reopens it.
    milestone->followSteps(Clock::now());
    finish();
    return step;
}

// Flips the step, lets its milestone follow, then refreshes the momentum. The order matters:
// followSteps() has to see the new state of the step, and the momentum is updated after both have
// settled.
void GoalDetailViewModel::toggleStep(Step *step)
{
    if (!m_context || !step || step->isDeleted())
        return;
    const bool completed = !step->isCompleted();
    step->setIsCompleted(completed);
    // The completion time exists only while the step is ticked; unticking clears it.
    step->setCompletedAt(completed ? std::optional<QDateTime>(Clock::now()) : std::nullopt);
    m_context->save();

    if (Milestone *milestone = step->milestone()) {
        const Milestone::CompletionChange change = milestone->followSteps(Clock::now());
        // The step itself is already saved, so a second save is needed only when the milestone
        // changed with it.
        if (change != Milestone::CompletionChange::none)
            m_context->save();
        // The burst celebrates the user ticking the last step, so only a
        // completion made here shows it.
        if (change == Milestone::CompletionChange::completed) {
            setShowConfetti(true);
            // Each completion queues its own reset; none is cancelled.
            QPointer<GoalDetailViewModel> self(this);
            // The work may be held by a scheduler that outlives this object, so it goes through a
            // guarded pointer and does nothing once the view model is gone.
            m_schedule(confettiDurationMs, [self] {
                if (self)
                    self->setShowConfetti(false);
            });
        }
    }
    // This is the goal of the page, not one reached through the step's milestone.
    if (Goal *g = goal())
        g->updateMomentum(*m_context);
    publish();
}

void GoalDetailViewModel::deleteStep(Step *step)
{
    if (!m_context || !step || step->isDeleted())
        return;
    // Read before the deletion, while the step can still name its milestone.
    Milestone *owner = step->milestone();
    m_context->deleteObject(step);
    // Deleting the last open step finishes the milestone (without a burst:
    // nothing was ticked).
    if (owner && !owner->isDeleted())
        owner->followSteps(Clock::now());
    finish();
}

void GoalDetailViewModel::setFrequency(std::optional<MilestoneFrequency> frequency, Milestone *milestone)
{
    if (!milestone || milestone->isDeleted())
        return;
    milestone->setFrequency(frequency ? std::optional<QString>(rawValue(*frequency))
                                      : std::nullopt);
    finish();
}

void GoalDetailViewModel::deleteMilestone(Milestone *milestone)
{
    if (!m_context || !milestone || milestone->isDeleted())
        return;
    // The id is taken while the record is still intact, and dropping it keeps the set from
    // collecting ids of deleted milestones.
    m_expanded.remove(idText(milestone));
    m_context->deleteObject(milestone);
    finish();
}

// ---- by id, for the page ---------------------------------------------------

Milestone *GoalDetailViewModel::milestoneById(const QString &objectId) const
{
    return byObjectId<Milestone>(m_context, objectId);
}

Step *GoalDetailViewModel::stepById(const QString &objectId) const
{
    return byObjectId<Step>(m_context, objectId);
}

void GoalDetailViewModel::addMilestoneFromDraft(AddMilestoneDraft *draft)
{
    if (!draft)
        return;
    const auto frequency = fromRawValue<MilestoneFrequency>(draft->selectedFrequency());
    // The chosen frequency text also serves as the milestone's title, and no due date is set. If
    // the text matches no frequency, the title is kept and the frequency stays empty.
    addMilestone(draft->selectedFrequency(), frequency, draft->keptSteps(), std::nullopt);
}

void GoalDetailViewModel::addStepTo(const QString &milestoneId, const QString &title, const QString &notes,
                                    int priority, const QString &inputType)
{
    // An unknown milestone id resolves to null and addStep() then does nothing. Input type text
    // that is not an exact match, such as "complete", falls back to a check box.
    addStep(milestoneById(milestoneId), title,
            notes.isEmpty() ? std::nullopt : std::optional<QString>(notes), qint16(priority),
            stepInputTypeFromRawValue(inputType).value_or(StepInputType::Checkbox));
}

void GoalDetailViewModel::toggleStepById(const QString &stepId)
{
    // An id that resolves to nothing becomes null, which the operation ignores, so a page holding
    // an outdated id does no harm here.
    toggleStep(stepById(stepId));
}

void GoalDetailViewModel::deleteStepById(const QString &stepId)
{
    deleteStep(stepById(stepId));
}

void GoalDetailViewModel::setFrequencyOf(const QString &milestoneId, const QString &rawFrequency)
{
    // Text that matches no frequency clears the milestone's frequency instead of leaving the old
    // one.
    setFrequency(fromRawValue<MilestoneFrequency>(rawFrequency), milestoneById(milestoneId));
}

void GoalDetailViewModel::deleteMilestoneById(const QString &milestoneId)
{
    deleteMilestone(milestoneById(milestoneId));
}

void GoalDetailViewModel::toggleExpanded(const QString &milestoneId)
{
    // remove() reports whether the id was present, so one call both tests and closes. Nothing is
    // stored, so publishing without a save is enough.
    if (!m_expanded.remove(milestoneId))
        m_expanded.insert(milestoneId);
    publish();
}

void GoalDetailViewModel::markAchieved()
{
    Goal *g = goal();
    if (!g)
        return;
    // Achieving a goal only sets the archived flag; steps, milestones and manual progress stay as
    // they are.
    g->setIsArchived(true);
    finish();
}

QString GoalDetailViewModel::milestoneTitle(const QString &milestoneId) const
{
    const Milestone *m = milestoneById(milestoneId);
    return m ? m->title().value_or(kUntitledMilestone) : kUntitledMilestone;
}

QString GoalDetailViewModel::milestoneFrequency(const QString &milestoneId) const
{
    const Milestone *m = milestoneById(milestoneId);
    if (!m || !m->frequency())
        return {};
    const auto f = fromRawValue<MilestoneFrequency>(*m->frequency());
    // Follows the same rule as the rows: stored text that is not a known frequency reads as empty.
    return f ? rawValue(*f) : QString();
}
