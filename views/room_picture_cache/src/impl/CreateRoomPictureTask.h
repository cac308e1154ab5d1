#pragma once

#include "RoomPicture.h"
#include "impl/CreateRoomPictureTaskResult.h"

#include <QObject>
#include <QRunnable>
#include <QString>

namespace room_picture_cache_impl {

// Makes one room image on the global thread pool from copies taken on the GUI thread: the
// stored picture cut to the size and rounded, or the placeholder of the room's name. The
// result travels by value, so one that arrives after the cache is gone is simply dropped;
// a failure is reported too, so that the cache forgets the task.
class CreateRoomPictureTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    CreateRoomPictureTask(const RoomPictureCacheKey &key, const QString &roomDisplayName, const RoomPicture &roomPicture);

    qint64 taskId() const { return m_taskId; }

    void run() override;
    // Null when there is no decodable picture.
    QImage createRoomPicture() const;
    QImage createRoomPictureStub() const;

signals:
    void done(const room_picture_cache_impl::CreateRoomPictureTaskResult &result);

private:
    void runMonitored();

    static qint64 m_nextTaskId;

    const qint64 m_taskId;
    RoomPictureCacheKey m_key;
    QString m_roomDisplayName;
    RoomPicture m_roomPicture;
};

} // namespace room_picture_cache_impl
