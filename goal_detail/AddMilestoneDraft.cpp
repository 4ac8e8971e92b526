/*
 * Keeps the drafted steps as list rows and reports every row change to the attached views through
 * the model's insert, remove and data signals. Edits to the title or input type go through
 * draftRow(), which turns the remembered draft id into a row. Opening a draft appends a row and
 * then marks it; confirming keeps the row and forgets the id, while cancelling removes both.
 */
#include "goal_detail/AddMilestoneDraft.h"

AddMilestoneDraft::AddMilestoneDraft(QObject *parent)
    : QAbstractListModel(parent)
{
}

int AddMilestoneDraft::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows, so a valid parent reports none.
    return parent.isValid() ? 0 : int(m_steps.size());
}

QVariant AddMilestoneDraft::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_steps.size())
        return {};
    const PendingStep &step = m_steps.at(index.row());
    switch (role) {
    case StepIdRole:
        return step.id.toString(QUuid::WithoutBraces);
    case TitleRole:
        return step.title;
    case InputTypeRole:
        return stepInputTypeRawValue(step.inputType);
    case IsDraftRole:
        // Needs both the open card and the matching id, so a change to either can alter this role.
        return m_addingStep && step.id == m_draftId;
    default:
        return {};
    }
}

QHash<int, QByteArray> AddMilestoneDraft::roleNames() const
{
    return {
        {StepIdRole, "stepId"},
        {TitleRole, "title"},
        {InputTypeRole, "inputType"},
        {IsDraftRole, "isDraft"},
    };
}

// Looks the row up afresh on each call because removals shift it: a draft at row 2 is found at row
// 1 once row 0 is removed. Gives -1 when there is no draft.
int AddMilestoneDraft::draftRow() const
{
    if (m_draftId.isNull())
        return -1;
    for (int i = 0; i < m_steps.size(); ++i) {
        if (m_steps.at(i).id == m_draftId)
            return i;
    }
    return -1;
}

QString AddMilestoneDraft::draftTitle() const
{
    const int row = draftRow();
    return row < 0 ? QString() : m_steps.at(row).title;
}

void AddMilestoneDraft::setDraftTitle(const QString &title)
{
    const int row = draftRow();
    // An unchanged title stops here, so writing back the same text emits nothing.
    if (row < 0 || m_steps.at(row).title == title)
        return;
    m_steps[row].title = title;
    emit dataChanged(index(row), index(row), {TitleRole});
    emit draftChanged();
}

QString AddMilestoneDraft::draftInputType() const
{
    const int row = draftRow();
    return stepInputTypeRawValue(row < 0 ? StepInputType::Checkbox : m_steps.at(row).inputType);
}

QList<PendingStep> AddMilestoneDraft::keptSteps() const
{
    QList<PendingStep> kept;
    for (const PendingStep &step : m_steps) {
        if (!step.title.isEmpty())
            kept.append(step);
    }
    return kept;
}

void AddMilestoneDraft::toggleFrequency(const QString &rawFrequency)
{
    m_selectedFrequency = (m_selectedFrequency == rawFrequency) ? QString() : rawFrequency;
    emit selectedFrequencyChanged();
}

void AddMilestoneDraft::continueToSteps()
{
    if (!hasFrequency() || m_frequencySaved)
        return;
    m_frequencySaved = true;
    emit frequencySavedChanged();
}

void AddMilestoneDraft::backToSchedule()
{
    if (!m_frequencySaved)
        return;
    m_frequencySaved = false;
    emit frequencySavedChanged();
}

void AddMilestoneDraft::setAddingStep(bool adding)
{
    if (m_addingStep == adding)
        return;
    m_addingStep = adding;
    // The row is found through m_draftId, so callers that keep the row must set the id before
    // opening and clear it only after closing.
    const int row = draftRow();
    if (row >= 0)
        emit dataChanged(index(row), index(row), {IsDraftRole});
    emit addingStepChanged();
}

void AddMilestoneDraft::addPendingStep()
{
    if (m_addingStep)
        return; // one draft at a time
    PendingStep step;
    const int row = int(m_steps.size());
    beginInsertRows({}, row, row);
    m_steps.append(step);
    endInsertRows();
    m_draftId = step.id;
    emit countChanged();
    setAddingStep(true);
    emit draftChanged();
}

void AddMilestoneDraft::setDraftInputType(const QString &rawInputType)
{
    const int row = draftRow();
    const auto type = stepInputTypeFromRawValue(rawInputType);
    // Text that names no input type leaves the draft as it was.
    if (row < 0 || !type || m_steps.at(row).inputType == *type)
        return;
    m_steps[row].inputType = *type;
    emit dataChanged(index(row), index(row), {InputTypeRole});
    emit draftChanged();
}

void AddMilestoneDraft::cancelPendingStep()
{
    // Taken before the row goes; with no draft it is -1 and only the state is reset.
    const int row = draftRow();
    setAddingStep(false);
    if (row >= 0) {
        beginRemoveRows({}, row, row);
        m_steps.removeAt(row);
        endRemoveRows();
        emit countChanged();
    }
    m_draftId = QUuid();
    emit draftChanged();
}

void AddMilestoneDraft::confirmPendingStep()
{
    if (!canConfirmDraft())
        return;
    // Closes before the id is cleared, otherwise draftRow() would give -1 and the view would keep
    // showing the row as draft.
    setAddingStep(false);
    m_draftId = QUuid();
    emit draftChanged();
}

void AddMilestoneDraft::removePendingStep(const QString &stepId)
{
    const QUuid id(stepId);
    for (int row = 0; row < m_steps.size(); ++row) {
        if (m_steps.at(row).id != id)
            continue;
        // Compared before m_draftId is reset below; removing another row leaves the open draft
        // untouched.
        const bool wasDraft = (id == m_draftId);
        beginRemoveRows({}, row, row);
        m_steps.removeAt(row);
        endRemoveRows();
        emit countChanged();
        if (wasDraft) {
            m_draftId = QUuid();
            setAddingStep(false);
            emit draftChanged();
        }
        return;
    }
}
