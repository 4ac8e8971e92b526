#pragma once

#include "goal_detail/StepInputType.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The add-milestone sheet's state: the chosen check-in frequency, the phase,
// and the steps drafted so far (one row each). The sheet only lays this out;
// the page hands the finished draft to GoalDetailViewModel::addMilestone.
//
// The add-step card edits exactly one row, the draft, which it tracks by id.
// Removing that row ends the draft and closes the card, so the card can never
// go on to edit, or its "Cancel" remove, a step the user already confirmed.
class AddMilestoneDraft : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedFrequency READ selectedFrequency NOTIFY selectedFrequencyChanged)
    Q_PROPERTY(bool hasFrequency READ hasFrequency NOTIFY selectedFrequencyChanged)
    Q_PROPERTY(bool frequencySaved READ frequencySaved NOTIFY frequencySavedChanged)
    Q_PROPERTY(bool addingStep READ addingStep NOTIFY addingStepChanged)
    Q_PROPERTY(QString draftTitle READ draftTitle WRITE setDraftTitle NOTIFY draftChanged)
    Q_PROPERTY(QString draftInputType READ draftInputType NOTIFY draftChanged)
    Q_PROPERTY(bool canConfirmDraft READ canConfirmDraft NOTIFY draftChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        StepIdRole = Qt::UserRole + 1,
        TitleRole,
        InputTypeRole,
        IsDraftRole,
    };
    Q_ENUM(Role)

    explicit AddMilestoneDraft(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The raw text of the chosen frequency, empty while none is chosen.
    [[nodiscard]] QString selectedFrequency() const { return m_selectedFrequency; }
    [[nodiscard]] bool hasFrequency() const { return !m_selectedFrequency.isEmpty(); }
    [[nodiscard]] bool frequencySaved() const { return m_frequencySaved; }
    [[nodiscard]] bool addingStep() const { return m_addingStep; }
    [[nodiscard]] QString draftTitle() const;
    void setDraftTitle(const QString &title);
    [[nodiscard]] QString draftInputType() const;
    // Titles are never trimmed: a title of blanks counts as written.
    [[nodiscard]] bool canConfirmDraft() const { return !draftTitle().isEmpty(); }

    [[nodiscard]] const QList<PendingStep> &pendingSteps() const { return m_steps; }
    // What "Save Milestone" hands on: the steps with a title, in list order,
    // the open draft included.
    [[nodiscard]] QList<PendingStep> keptSteps() const;

    // Clicking the chosen frequency again clears the choice.
    Q_INVOKABLE void toggleFrequency(const QString &rawFrequency);
    Q_INVOKABLE void continueToSteps();
    Q_INVOKABLE void backToSchedule();
    Q_INVOKABLE void addPendingStep();
    Q_INVOKABLE void setDraftInputType(const QString &rawInputType);
    Q_INVOKABLE void cancelPendingStep();
    Q_INVOKABLE void confirmPendingStep();
    Q_INVOKABLE void removePendingStep(const QString &stepId);

signals:
    void selectedFrequencyChanged();
    void frequencySavedChanged();
    void addingStepChanged();
    void draftChanged();
    void countChanged();

private:
    [[nodiscard]] int draftRow() const;
    void setAddingStep(bool adding);

    QString m_selectedFrequency;
    bool m_frequencySaved = false;
    bool m_addingStep = false;
    QList<PendingStep> m_steps;
    QUuid m_draftId; // null while no row is being drafted
};
