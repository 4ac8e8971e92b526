/*
 * Copies the moved-aside notice from the persistence controller once, at construction, and counts
 * as shown unless that notice is empty; dismiss hides it for the life of the object and signals
 * only the first time.
 */
#include "app/StoreNoticeViewModel.h"

#include "model/PersistenceController.h"

StoreNoticeViewModel::StoreNoticeViewModel(QObject *parent)
    : StoreNoticeViewModel(PersistenceController::shared(), parent)
{
}

StoreNoticeViewModel::StoreNoticeViewModel(const PersistenceController &persistence, QObject *parent)
    : QObject(parent)
{
    const StoreNotice notice = persistence.movedAsideNotice();
    m_title = notice.title;
    m_message = notice.message;
    m_path = notice.path;
    m_shown = !notice.isEmpty();
}

void StoreNoticeViewModel::dismiss()
{
    if (!m_shown)
        return;
    m_shown = false;
    emit shownChanged();
}
