#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "calendar/KeyedRowsModel.h"
#include "platform/store/ObjectContext.h"

// The once-a-day check-in card: mood, energy, the goals worked on today and a
// note. The goals follow the store while the card is up. Completing writes
// the logs and raises the streaks; completing and skipping both end with
// finished(), on which the window records the day and hides the card.
class DailyCheckInViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int moodScore READ moodScore WRITE setMoodScore NOTIFY moodScoreChanged)
    Q_PROPERTY(int energyScore READ energyScore WRITE setEnergyScore NOTIFY energyScoreChanged)
    Q_PROPERTY(QString energyLabel READ energyLabel NOTIFY energyScoreChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY notesChanged)
    // Rows: key (object identifier), title, colorHex, ticked.
    Q_PROPERTY(KeyedRowsModel *goals READ goals CONSTANT)
    Q_PROPERTY(int checkedCount READ checkedCount NOTIFY checkedChanged)
    Q_PROPERTY(QStringList moodEmojis READ moodEmojis CONSTANT)
    Q_PROPERTY(QString dateText READ dateText CONSTANT)
    // Today as "yyyy-MM-dd": a card built on another day is another card.
    Q_PROPERTY(QString dayIdentity READ dayIdentity CONSTANT)

public:
    explicit DailyCheckInViewModel(QObject *parent = nullptr);
    explicit DailyCheckInViewModel(ObjectContext *context, QObject *parent = nullptr);
    ~DailyCheckInViewModel() override;

    [[nodiscard]] int moodScore() const { return m_moodScore; }
    void setMoodScore(int score);
    [[nodiscard]] int energyScore() const { return m_energyScore; }
    void setEnergyScore(int score);
    [[nodiscard]] QString energyLabel() const;
    [[nodiscard]] QString notes() const { return m_notes; }
    void setNotes(const QString &notes);
    [[nodiscard]] KeyedRowsModel *goals() const { return m_goals; }
    [[nodiscard]] int checkedCount() const { return int(m_checked.size()); }
    [[nodiscard]] QString dateText() const { return m_dateText; }
    [[nodiscard]] static QStringList moodEmojis();
    [[nodiscard]] QString dayIdentity() const { return m_dayIdentity; }

    Q_INVOKABLE void toggleGoal(const QString &key);
    Q_INVOKABLE bool isChecked(const QString &key) const;
    // Writes one log per ticked goal that still exists, then finishes.
    Q_INVOKABLE void completeCheckIn();
    // The close button, "Skip for today" and the backdrop: writes nothing.
    Q_INVOKABLE void skipCheckIn();

signals:
    void moodScoreChanged();
    void energyScoreChanged();
    void notesChanged();
    void checkedChanged();
    void finished();

private:
    void reload();

    QPointer<ObjectContext> m_context;
    KeyedRowsModel *m_goals = nullptr;
    int m_moodScore = 3;
    int m_energyScore = 3;
    QString m_notes;
    QSet<quint64> m_checked;
    QString m_dateText;
    QString m_dayIdentity;
};
