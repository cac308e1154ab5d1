/*
 * Keeps two tables: images, finished or still transparent, by room, size, corner radius and ratio,
 * and the tasks whose results are still wanted. A room's deletion or picture change clears its
 * entries from both, while the timer sweeps only the images. Both are used without a lock, on the
 * GUI thread.
 */
#pragma once

#include "RoomPictureCache.h"
#include "impl/CreateRoomPictureTaskResult.h"

#include <QHash>

class EngineEvent;
class GreenTimer;

namespace room_picture_cache_impl {

class RoomPictureCacheImpl : public RoomPictureCache
{
    Q_OBJECT

public:
    static constexpr qint64 ExpiryIntervalMs = 60000;
    static constexpr qint64 MaxUnusedMs = 300000;

    explicit RoomPictureCacheImpl(ViewContext *viewContext);
    ~RoomPictureCacheImpl() override;

    QImage roomPicture(qint64 roomId, const QSize &size, double cornerRadius, double devicePixelRatio) override;

    int itemCount() const { return m_items.size(); }
    // Leaves out cancelled tasks, even those still executing.
    int runningTaskCount() const { return m_tasks.size(); }
    // Never decreases; cancelled and failed tasks count too.
    qint64 startedTaskCount() const { return m_startedTaskCount; }

private slots:
    void onEngineEvent(const EngineEvent &event);
    void removeExpiredItems();
    void onCreateRoomPictureTaskDone(const room_picture_cache_impl::CreateRoomPictureTaskResult &result);

private:
    void removeAllItemsWithRoomId(qint64 roomId);
    void cancelTaskWithRoomId(qint64 roomId);
    void startCreateRoomPictureTask(const RoomPictureCacheKey &key);

    ViewContext *m_viewContext;
    QHash<RoomPictureCacheKey, RoomPictureCacheItem> m_items;
    // Running tasks: task id to the key it works for.
    QHash<qint64, RoomPictureCacheKey> m_tasks;
    GreenTimer *m_expiryTimer;
    qint64 m_startedTaskCount = 0;
};

} // namespace room_picture_cache_impl
