/*
 * Declares a form object whose values are bound from QML and whose record is written only on
 * request. The form holds plain copies of the input and refers to the view model for the store
 * context, the category lookup and the saving. A view model therefore has to be set before save()
 * or addNewCategory() can have an effect, while the other fields can be edited without one.
 */
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include "platform/store/ObjectContext.h"

#include <QtQml/qqmlregistration.h>

class Achievement;
class AchievementsViewModel;

// The add-win sheet's fields and actions. The sheet lays them out; the
// validation, the trimming and the record written live here.
class AddAchievementForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AchievementsViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(QString emoji READ emoji WRITE setEmoji NOTIFY emojiChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId WRITE setSelectedCategoryId NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QString desc READ desc WRITE setDesc NOTIFY descChanged)
    Q_PROPERTY(QString newCategoryName READ newCategoryName WRITE setNewCategoryName NOTIFY newCategoryNameChanged)
    Q_PROPERTY(bool showNewCategoryField READ showNewCategoryField WRITE setShowNewCategoryField NOTIFY showNewCategoryFieldChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY titleChanged)
    Q_PROPERTY(QStringList emojiOptions READ emojiOptions CONSTANT)

public:
    // Starts with the first emoji option and the current time as the date. Saving does not reset
    // the fields, so a form used again still holds the previous input.
    explicit AddAchievementForm(QObject *parent = nullptr);

    // Spaces and tabs (any horizontal blank) go from both ends; line breaks stay.
    [[nodiscard]] static QString trimmedHorizontal(const QString &text);
    [[nodiscard]] static const QStringList &emojiOptions();

    [[nodiscard]] AchievementsViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(AchievementsViewModel *viewModel);
    [[nodiscard]] QString emoji() const { return m_emoji; }
    void setEmoji(const QString &emoji);
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    [[nodiscard]] QString selectedCategoryId() const { return m_selectedCategoryId; }
    // The id is not checked here; it is looked up among the view model's categories when the win
    // is saved.
    void setSelectedCategoryId(const QString &id);
    [[nodiscard]] QString desc() const { return m_desc; }
    void setDesc(const QString &desc);
    [[nodiscard]] QString newCategoryName() const { return m_newCategoryName; }
    void setNewCategoryName(const QString &name);
    [[nodiscard]] bool showNewCategoryField() const { return m_showNewCategoryField; }
    void setShowNewCategoryField(bool show);
    // Depends on the title alone, which is why the property can share titleChanged; another
    // condition would need its own notification. A title of two spaces gives false. True does not
    // promise a save, since the view model or its context may still be absent.
    [[nodiscard]] bool canSave() const { return !trimmedHorizontal(m_title).isEmpty(); }

    // Writes the win and saves through the view model; null when it cannot.
    Achievement *saveAchievement();
    // Gives QML a plain yes or no instead of the record pointer.
    Q_INVOKABLE bool save() { return saveAchievement() != nullptr; }
    // A blank name changes nothing; otherwise the new category is selected.
    Q_INVOKABLE void addNewCategory();

signals:
    void viewModelChanged();
    void emojiChanged();
    void titleChanged();
    void dateChanged();
    void selectedCategoryChanged();
    void descChanged();
    void newCategoryNameChanged();
    void showNewCategoryFieldChanged();

private:
    // Not owned. QPointer turns null when the view model is destroyed, and the actions check for
    // that before using it.
    QPointer<AchievementsViewModel> m_viewModel;
    QString m_emoji;
    QString m_title;
    QDateTime m_date;
    // The category's object id as decimal text, empty until one is chosen or added.
    QString m_selectedCategoryId;
    QString m_desc;
    QString m_newCategoryName;
    bool m_showNewCategoryField = false;
};
