#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "calendar/KeyedRowsModel.h"
#include "platform/store/ObjectContext.h"

#include "progress/DailyLogViewModel.h"
class DailyLog;

// The "Log Progress" sheet's fields: a goal chosen from the goals that are not
// archived (newest first, following the store), mood, energy and focus from 1
// to 5, and a note. Saving writes one log for the journal's selected day.
class AddLogForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DailyLogViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // Rows: key, title, colorHex.
    Q_PROPERTY(KeyedRowsModel *goals READ goals CONSTANT)
    Q_PROPERTY(QString selectedGoalKey READ selectedGoalKey WRITE setSelectedGoalKey NOTIFY selectedGoalChanged)
    Q_PROPERTY(int moodScore READ moodScore WRITE setMoodScore NOTIFY moodScoreChanged)
    Q_PROPERTY(int energyScore READ energyScore WRITE setEnergyScore NOTIFY energyScoreChanged)
    Q_PROPERTY(int productivityScore READ productivityScore WRITE setProductivityScore NOTIFY productivityScoreChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY notesChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY selectedGoalChanged)
    Q_PROPERTY(QStringList moodEmojis READ moodEmojis CONSTANT)
    Q_PROPERTY(QStringList energyEmojis READ energyEmojis CONSTANT)
    Q_PROPERTY(QStringList focusEmojis READ focusEmojis CONSTANT)

public:
    explicit AddLogForm(QObject *parent = nullptr);
    ~AddLogForm() override;

    [[nodiscard]] DailyLogViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(DailyLogViewModel *viewModel);
    [[nodiscard]] KeyedRowsModel *goals() const { return m_goals; }
    [[nodiscard]] QString selectedGoalKey() const { return m_selectedGoalKey; }
    // Selecting moves between goals; it never clears the choice.
    void setSelectedGoalKey(const QString &key);
    [[nodiscard]] int moodScore() const { return m_moodScore; }
    void setMoodScore(int score);
    [[nodiscard]] int energyScore() const { return m_energyScore; }
    void setEnergyScore(int score);
    [[nodiscard]] int productivityScore() const { return m_productivityScore; }
    void setProductivityScore(int score);
    [[nodiscard]] QString notes() const { return m_notes; }
    void setNotes(const QString &notes);
    [[nodiscard]] bool canSave() const { return !m_selectedGoalKey.isEmpty(); }
    [[nodiscard]] static QStringList moodEmojis();
    [[nodiscard]] static QStringList energyEmojis();
    [[nodiscard]] static QStringList focusEmojis();

    // Writes the entry, re-reads the journal's day and updates the goal's
    // momentum; null when no goal is chosen.
    DailyLog *saveEntry();
    Q_INVOKABLE bool save() { return saveEntry() != nullptr; }

signals:
    void viewModelChanged();
    void selectedGoalChanged();
    void moodScoreChanged();
    void energyScoreChanged();
    void productivityScoreChanged();
    void notesChanged();

private:
    void reload();
    [[nodiscard]] ObjectContext *context() const;

    QPointer<DailyLogViewModel> m_viewModel;
    QPointer<ObjectContext> m_watched;
    KeyedRowsModel *m_goals = nullptr;
    QString m_selectedGoalKey;
    int m_moodScore = 3;
    int m_energyScore = 3;
    int m_productivityScore = 3;
    QString m_notes;
};
