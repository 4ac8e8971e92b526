/*
 * Gathers the input for one achievement and turns it into a stored record. Each setter stores a
 * value and signals only when it differs, so two-way bindings settle instead of looping.
 * saveAchievement() checks the title and the context first, then inserts, fills every field and
 * saves through the view model. addNewCategory() is a side path: it creates a category through the
 * same view model and leaves its id selected for the later save.
 */
#include "progress/AddAchievementForm.h"

#include "model/Achievement.h"
#include "model/AchievementCategory.h"
#include "platform/Clock.h"
#include "platform/store/ObjectContext.h"
#include "progress/AchievementsViewModel.h"

#include <QUuid>

namespace {
// Separator_Space also takes in the no-break space and other Unicode blanks. Line feeds and
// carriage returns are control characters, so they do not count.
bool isHorizontalBlank(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}
} // namespace

AddAchievementForm::AddAchievementForm(QObject *parent)
    : QObject(parent)
    , m_emoji(emojiOptions().first())
    , m_date(Clock::now())
{
}

// Each end stops at its first non-blank character. Tab, space, "Win", space, line feed is 7
// characters: begin moves to 2, end stays at 7 because of the line feed, and "Win", space, line
// feed comes back.
QString AddAchievementForm::trimmedHorizontal(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isHorizontalBlank(text.at(begin)))
        ++begin;
    // For text that is blank throughout, begin has already reached end, so this loop does not run
    // and the result is empty.
    while (end > begin && isHorizontalBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

const QStringList &AddAchievementForm::emojiOptions()
{
    // The constructor takes the first entry as the initial emoji, so the list must not become
    // empty.
    static const QStringList options{
        QStringLiteral("🏆"), QStringLiteral("🥇"), QStringLiteral("🎯"), QStringLiteral("🚀"),
        QStringLiteral("⭐"), QStringLiteral("💪"), QStringLiteral("🎉"), QStringLiteral("🏅"),
        QStringLiteral("🔥"), QStringLiteral("💡"), QStringLiteral("📚"), QStringLiteral("💰"),
        QString::fromUtf16(u"\u2764\uFE0F"), QStringLiteral("🌱"), QStringLiteral("🤝"),
        QStringLiteral("🎓"), QStringLiteral("✅"), QStringLiteral("🧠"),
        QString::fromUtf16(u"\U0001F3CB\uFE0F"), QStringLiteral("🎸"),
    };
    return options;
}

void AddAchievementForm::setViewModel(AchievementsViewModel *viewModel)
{
    if (m_viewModel == viewModel)
        return;
    m_viewModel = viewModel;
    emit viewModelChanged();
}

void AddAchievementForm::setEmoji(const QString &emoji)
{
    if (m_emoji == emoji)
        return;
    m_emoji = emoji;
    emit emojiChanged();
}

void AddAchievementForm::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void AddAchievementForm::setDate(const QDateTime &date)
{
    if (m_date == date)
        return;
    m_date = date;
    emit dateChanged();
}

void AddAchievementForm::setSelectedCategoryId(const QString &id)
{
    if (m_selectedCategoryId == id)
        return;
    m_selectedCategoryId = id;
    emit selectedCategoryChanged();
}

void AddAchievementForm::setDesc(const QString &desc)
{
    if (m_desc == desc)
        return;
    m_desc = desc;
    emit descChanged();
}

void AddAchievementForm::setNewCategoryName(const QString &name)
{
    if (m_newCategoryName == name)
        return;
    m_newCategoryName = name;
    emit newCategoryNameChanged();
}

void AddAchievementForm::setShowNewCategoryField(bool show)
{
    if (m_showNewCategoryField == show)
        return;
    m_showNewCategoryField = show;
    emit showNewCategoryFieldChanged();
}

Achievement *AddAchievementForm::saveAchievement()
{
    // All checks come before insert(), so a refused save leaves no half-filled object in the
    // context.
    if (!canSave() || !m_viewModel || !m_viewModel->context())
        return nullptr;
    auto *achievement = m_viewModel->context()->insert<Achievement>();
    achievement->setId(QUuid::createUuid());
    achievement->setTitle(trimmedHorizontal(m_title));
    achievement->setDate(m_date);
    achievement->setEmoji(m_emoji);
    achievement->setCategory(m_viewModel->categoryById(m_selectedCategoryId));
    // An empty description is stored as no value. It is not trimmed, so one made of spaces is kept
    // as typed.
    achievement->setDesc(m_desc.isEmpty() ? std::nullopt : std::optional<QString>(m_desc));
    achievement->setCreatedAt(Clock::now());
    m_viewModel->save();
    return achievement;
}

void AddAchievementForm::addNewCategory()
{
    const QString name = trimmedHorizontal(m_newCategoryName);
    if (name.isEmpty() || !m_viewModel)
        return;
    AchievementCategory *category = m_viewModel->addCategory(name);
    if (category)
        setSelectedCategoryId(QString::number(category->objectId()));
    // The field is cleared and hidden even if no category came back; a blank name returned earlier
    // and leaves it open.
    setNewCategoryName(QString());
    setShowNewCategoryField(false);
}
