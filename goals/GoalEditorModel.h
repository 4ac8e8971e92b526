#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class Goal;
#include "goals/GoalsViewModel.h"

// The form state and rules behind the goal editor, for a new goal or for one
// being edited. Nothing reaches the store before save(); the view only binds
// its fields and calls the actions.
class GoalEditorModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GoalsViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // Store object identifier of the goal to edit; empty for a new goal.
    Q_PROPERTY(QString goalId READ goalId WRITE setGoalId NOTIFY goalIdChanged)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY goalIdChanged)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY goalIdChanged)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY goalIdChanged)

    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString category READ category NOTIFY categoryChanged)
    Q_PROPERTY(QString customCategory READ customCategory WRITE setCustomCategory NOTIFY customCategoryChanged)
    Q_PROPERTY(bool isCustomCategory READ isCustomCategory NOTIFY isCustomCategoryChanged)
    Q_PROPERTY(QString selectedColorHex READ selectedColorHex WRITE setSelectedColorHex NOTIFY selectedColorHexChanged)
    Q_PROPERTY(int priority READ priority WRITE setPriority NOTIFY priorityChanged)
    Q_PROPERTY(bool hasDeadline READ hasDeadline WRITE setHasDeadline NOTIFY hasDeadlineChanged)
    Q_PROPERTY(QDateTime deadline READ deadline WRITE setDeadline NOTIFY deadlineChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY notesChanged)
    Q_PROPERTY(bool needsMoney READ needsMoney WRITE setNeedsMoney NOTIFY needsMoneyChanged)
    Q_PROPERTY(QString targetAmountText READ targetAmountText WRITE setTargetAmountText NOTIFY targetAmountTextChanged)

    Q_PROPERTY(QString effectiveCategory READ effectiveCategory NOTIFY effectiveCategoryChanged)
    // The save button is usable once the title holds more than spaces and tabs.
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    // The button's gradient shows as soon as anything is typed, spaces included.
    Q_PROPERTY(bool titleIsEmpty READ titleIsEmpty NOTIFY titleChanged)

    Q_PROPERTY(QStringList suggestions READ suggestions CONSTANT)
    Q_PROPERTY(QStringList colorPalette READ colorPalette CONSTANT)
public:
    explicit GoalEditorModel(QObject *parent = nullptr);
    ~GoalEditorModel() override;

    [[nodiscard]] static QStringList suggestions();
    [[nodiscard]] static QStringList colorPalette();
    static constexpr qint64 defaultDeadlineOffsetSecs = 7'776'000; // 90 days

    [[nodiscard]] GoalsViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(GoalsViewModel *viewModel);
    [[nodiscard]] QString goalId() const { return m_goalId; }
    void setGoalId(const QString &goalId);
    // Direct form for C++ callers and tests.
    void setGoalToEdit(Goal *goal);
    [[nodiscard]] bool isEditing() const { return !m_goalId.isEmpty(); }
    [[nodiscard]] QString headerTitle() const;
    [[nodiscard]] QString saveTitle() const;

    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] QString category() const { return m_category; }
    [[nodiscard]] QString customCategory() const { return m_customCategory; }
    void setCustomCategory(const QString &text);
    [[nodiscard]] bool isCustomCategory() const { return m_isCustomCategory; }
    [[nodiscard]] QString selectedColorHex() const { return m_selectedColorHex; }
    void setSelectedColorHex(const QString &hex);
    [[nodiscard]] int priority() const { return m_priority; }
    void setPriority(int priority);
    [[nodiscard]] bool hasDeadline() const { return m_hasDeadline; }
    void setHasDeadline(bool on);
    [[nodiscard]] QDateTime deadline() const { return m_deadline; }
    void setDeadline(const QDateTime &deadline);
    [[nodiscard]] QString notes() const { return m_notes; }
    void setNotes(const QString &notes);
    [[nodiscard]] bool needsMoney() const { return m_needsMoney; }
    void setNeedsMoney(bool on);
    [[nodiscard]] QString targetAmountText() const { return m_targetAmountText; }
    void setTargetAmountText(const QString &text);

    [[nodiscard]] QString effectiveCategory() const;
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] bool titleIsEmpty() const { return m_title.isEmpty(); }
    // The amount a save stores: 0 for empty or unreadable text.
    [[nodiscard]] double targetAmount() const;

    // A suggestion chip: leaves custom mode and clears the custom text.
    Q_INVOKABLE void chooseSuggestion(const QString &category);
    // The Custom chip: keeps both texts.
    Q_INVOKABLE void chooseCustom();
    // Picks a calendar day for the deadline, keeping the time of day.
    Q_INVOKABLE void setDeadlineDate(int year, int month, int day);
    // Copies the edited goal's values into the form; nothing for a new goal.
    Q_INVOKABLE void loadGoalForEditing();
    // Writes a new or the edited goal and saves the context. Returns true
    // once the form is done (the sheet closes, whatever the save did).
    Q_INVOKABLE bool saveGoal();

signals:
    void viewModelChanged();
    void goalIdChanged();
    void titleChanged();
    void categoryChanged();
    void customCategoryChanged();
    void isCustomCategoryChanged();
    void selectedColorHexChanged();
    void priorityChanged();
    void hasDeadlineChanged();
    void deadlineChanged();
    void notesChanged();
    void needsMoneyChanged();
    void targetAmountTextChanged();
    void canSaveChanged();
    void effectiveCategoryChanged();
    // After save(): the view closes the sheet.
    void finished();

private:
    [[nodiscard]] Goal *goalToEdit() const;
    void setCategoryInternal(const QString &category);
    void setIsCustomCategory(bool on);
    void writeCommonFields(Goal &goal) const;

    QPointer<GoalsViewModel> m_viewModel;
    QString m_goalId;
    QString m_title;
    QString m_category = QStringLiteral("Personal");
    QString m_customCategory;
    bool m_isCustomCategory = false;
    QString m_selectedColorHex = QStringLiteral("#4F46E5");
    int m_priority = 2;
    bool m_hasDeadline = false;
    QDateTime m_deadline;
    QString m_notes;
    bool m_needsMoney = false;
    QString m_targetAmountText;
};
