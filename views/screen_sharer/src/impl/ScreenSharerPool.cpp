/*
 * Creates and deletes the sharers of a view context as the rooms' screen-sharing flags change. A
 * model event leads to a new sharer or to the deletion of the present one, while a sharer that
 * announces its destruction is taken off the list and its room's flag cleared. Each path can set
 * off the other, so the list is updated before the flag.
 */
#include "impl/ScreenSharerPool.h"

#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "impl/ScreenSharer.h"
#include "prime/StringUtil.h"

namespace screen_sharer_impl {

ScreenSharerPool *ScreenSharerPool::instance(ViewContext *viewContext)
{
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("static screen_sharer_impl::ScreenSharerPool* "
                       "screen_sharer_impl::ScreenSharerPool::instance(ViewContext*)"));
    // The object name is the key: a second call for the same view context finds the pool made by
    // the first.
    if (auto *pool = viewContext->findChild<ScreenSharerPool *>(name, Qt::FindDirectChildrenOnly))
        return pool;
    auto *pool = new ScreenSharerPool(viewContext);
    pool->setObjectName(name);
    return pool;
}

ScreenSharerPool::ScreenSharerPool(ViewContext *viewContext)
    : QObject(viewContext)
    , m_viewContext(viewContext)
{
    connect(viewContext, &ViewContext::aboutToBeDestroyed, this, &ScreenSharerPool::deleteAllSharers);
    connect(viewContext->model(), &Model::modelEvent, this, &ScreenSharerPool::onModelEvent);
}

ScreenSharerPool::~ScreenSharerPool()
{
    // Done here while m_screenSharers still exists; the sharers are also children, and ~QObject
    // would delete them only after the list is gone.
    deleteAllSharers();
}

void ScreenSharerPool::deleteAllSharers()
{
    // Emptied before the loop, because a sharer's end can come back through
    // onScreenSharerIsAboutToBeDestroyed, whose removeAll must not change the list being walked.
    const QList<ScreenSharer *> sharers = std::exchange(m_screenSharers, {});
    for (ScreenSharer *sharer : sharers)
        delete sharer;
}

ScreenSharer *ScreenSharerPool::findScreenSharerByRoomId(qint64 roomId) const
{
    for (ScreenSharer *sharer : m_screenSharers)
        if (sharer->roomId() == roomId)
            return sharer;
    return nullptr;
}

void ScreenSharerPool::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::ScreenSharingEnabledChanged)
        return;
    const qint64 roomId = static_cast<const ScreenSharingEnabledChangedModelEvent &>(event).roomId();
    const bool enabled = m_viewContext->model()->roomPool()->getOrCreateCRoom(roomId)->isScreenSharingEnabled();
    ScreenSharer *sharer = findScreenSharerByRoomId(roomId);
    if (enabled && !sharer) {
        sharer = new ScreenSharer(roomId, m_viewContext, this);
        m_screenSharers.append(sharer);
        connect(sharer, &ScreenSharer::isAboutToBeDestroyed, this, &ScreenSharerPool::onScreenSharerIsAboutToBeDestroyed);
    } else if (!enabled && sharer) {
        delete sharer;
    }
}

void ScreenSharerPool::onScreenSharerIsAboutToBeDestroyed(ScreenSharer *sharer)
{
    // Off the list first: clearing the flag can bring a model event, and onModelEvent would delete
    // the sharer a second time if it still found it.
    m_screenSharers.removeAll(sharer);
    m_viewContext->model()->roomPool()->getOrCreateCRoom(sharer->roomId())->setScreenSharingEnabled(false);
}

} // namespace screen_sharer_impl
