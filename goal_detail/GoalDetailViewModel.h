/*
 * Declares the object that a QML goal page binds to: it is given a goal id, exposes that goal's
 * figures as properties and takes edits as invokable calls. Records are passed by pointer in the
 * C++ operations and by text id in the calls from the page, which forward to the former. Two
 * signals split the refresh: one for a switch to another goal, one for new figures. Deferred work
 * runs through a replaceable scheduler, so the timing of the confetti does not depend on a real
 * timer.
 */
#pragma once

#include "goal_detail/MilestoneListModel.h"
#include "goal_detail/StepInputType.h"
#include "model/Enumerations.h"
#include "platform/store/ObjectContext.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AddMilestoneDraft;
class Goal;
class Milestone;
class Step;


// Everything the goal page changes below its goal: milestones with their
// first steps, single steps, frequencies, deletions, manual progress, and the
// step switch with its consequences (the milestone's completion, the confetti
// and the momentum). The page binds to the figures published here; they are
// read afresh from the records after every change.
class GoalDetailViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString goalId READ goalId WRITE setGoalId NOTIFY goalChanged)
    Q_PROPERTY(bool hasGoal READ hasGoal NOTIFY goalChanged)
    Q_PROPERTY(bool showConfetti READ showConfetti NOTIFY showConfettiChanged)

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    Q_PROPERTY(QColor goalColor READ goalColor NOTIFY changed)
    Q_PROPERTY(int priority READ priority NOTIFY changed)
    Q_PROPERTY(QString momentum READ momentum NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(QString deadlineText READ deadlineText NOTIFY changed)
    Q_PROPERTY(bool isOverdue READ isOverdue NOTIFY changed)
    Q_PROPERTY(int streak READ streak NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(bool hasSteps READ hasSteps NOTIFY changed)
    Q_PROPERTY(bool isArchived READ isArchived NOTIFY changed)
    Q_PROPERTY(QString achieveMessage READ achieveMessage NOTIFY changed)
    Q_PROPERTY(MilestoneListModel *milestones READ milestones CONSTANT)
    Q_PROPERTY(QVariantList frequencies READ frequencies CONSTANT)

public:
    // Runs deferred work: (delay in ms, work). Tests drive it by hand.
    using Scheduler = std::function<void(int, std::function<void()>)>;
    // Time from the tick that completes a milestone to the reset of the confetti flag, handed to
    // the scheduler as its delay.
    static constexpr int confettiDurationMs = 3000;

    // Works on the store's view context unless given another one.
    explicit GoalDetailViewModel(QObject *parent = nullptr);
    explicit GoalDetailViewModel(ObjectContext *context, QObject *parent = nullptr);
    ~GoalDetailViewModel() override;

    // The scheduler must be callable, because it is invoked without a test; an empty function
    // would throw when a milestone is completed.
    void setScheduler(Scheduler scheduler) { m_schedule = std::move(scheduler); }

    // Null when none was given or when the context has been destroyed.
    [[nodiscard]] ObjectContext *context() const { return m_context; }
    // Looked up by id on each call and null once the goal is deleted, so take it afresh instead of
    // keeping the pointer.
    [[nodiscard]] Goal *goal() const;
    void setGoal(Goal *goal);
    // The id stays set even when its record is gone; use hasGoal() to tell whether it still leads
    // to a goal.
    [[nodiscard]] QString goalId() const { return m_goalId; }
    void setGoalId(const QString &objectId);
    [[nodiscard]] bool hasGoal() const { return goal() != nullptr; }
    [[nodiscard]] bool showConfetti() const { return m_showConfetti; }

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString category() const;
    [[nodiscard]] QColor goalColor() const;
    [[nodiscard]] int priority() const;
    [[nodiscard]] QString momentum() const;
    [[nodiscard]] QString notes() const;
    [[nodiscard]] QString deadlineText() const;
    [[nodiscard]] bool isOverdue() const;
    [[nodiscard]] int streak() const;
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString percentText() const;
    [[nodiscard]] bool hasSteps() const;
    [[nodiscard]] bool isArchived() const;
    [[nodiscard]] QString achieveMessage() const;
    // The same object for the whole life of the view model, which is why the property is constant;
    // its contents change through the model's own signals.
    [[nodiscard]] MilestoneListModel *milestones() const { return m_milestones; }
    [[nodiscard]] static QVariantList frequencies();

    // The record operations.
    void adjustManualProgress(double delta);
    // Returns null without a goal. Steps with an empty title are skipped, and the others start
    // open with priority 2.
    Milestone *addMilestone(const QString &title, std::optional<MilestoneFrequency> frequency,
                            const QList<PendingStep> &steps,
                            const std::optional<QDateTime> &dueDate = std::nullopt);
    // Returns null for a missing or deleted milestone. The priority is stored unchecked.
    Step *addStep(Milestone *milestone, const QString &title, const std::optional<QString> &notes,
                  qint16 priority, StepInputType inputType);
    // The only operation that can start the confetti; completing a milestone by deleting its last
    // open step does not.
    void toggleStep(Step *step);
    void deleteStep(Step *step);
    // An empty optional removes the frequency, after which the card is labelled with the
    // milestone's title.
    void setFrequency(std::optional<MilestoneFrequency> frequency, Milestone *milestone);
    void deleteMilestone(Milestone *milestone);

    // The same operations for the page, by object id.
    Q_INVOKABLE void adjustManualProgressBy(double delta) { adjustManualProgress(delta); }
    Q_INVOKABLE void addMilestoneFromDraft(AddMilestoneDraft *draft);
    Q_INVOKABLE void addStepTo(const QString &milestoneId, const QString &title, const QString &notes,
                               int priority, const QString &inputType);
    Q_INVOKABLE void toggleStepById(const QString &stepId);
    Q_INVOKABLE void deleteStepById(const QString &stepId);
    Q_INVOKABLE void setFrequencyOf(const QString &milestoneId, const QString &rawFrequency);
    Q_INVOKABLE void deleteMilestoneById(const QString &milestoneId);
    // Page state only: it is not saved, and it is lost when another goal is set.
    Q_INVOKABLE void toggleExpanded(const QString &milestoneId);
    // The achieve alert's actions: the goal is archived and the page stays.
    Q_INVOKABLE void markAchieved();
    Q_INVOKABLE QString milestoneTitle(const QString &milestoneId) const;
    Q_INVOKABLE QString milestoneFrequency(const QString &milestoneId) const;

    // Null for unknown or malformed ids. Unlike goal(), the result is not tested for deletion, so
    // a caller that changes the record must check it.
    [[nodiscard]] Milestone *milestoneById(const QString &objectId) const;
    [[nodiscard]] Step *stepById(const QString &objectId) const;

signals:
    // Sent when the id changes, before the rows and figures are published.
    void goalChanged();
    // Sent on every publish, even if no figure differs, so handlers should be cheap and must not
    // publish again.
    void changed();
    void showConfettiChanged();

private:
    void finish(); // save (a failure is dropped) and publish
    void publish();
    void setShowConfetti(bool show);

    // A guarded pointer: it turns null when the context is destroyed, which the null tests in the
    // operations rely on.
    QPointer<ObjectContext> m_context;
    QString m_goalId;
    bool m_showConfetti = false;
    // Text ids of the open cards, in the same form as the rows' milestone ids so that the two can
    // be compared.
    QSet<QString> m_expanded;
    // Created in the constructor as a child of this object, which deletes it.
    MilestoneListModel *m_milestones = nullptr;
    Scheduler m_schedule;
};
