#pragma once

#include "impl/RoomPictureCacheItem.h"
#include "impl/RoomPictureCacheKey.h"

#include <QMetaType>

namespace room_picture_cache_impl {

// What a room picture task hands back; an item with a null image when the making failed.
struct CreateRoomPictureTaskResult
{
    qint64 m_taskId = 0;
    RoomPictureCacheKey m_key;
    RoomPictureCacheItem m_item;
    bool m_isFailed = false;
};

} // namespace room_picture_cache_impl

Q_DECLARE_METATYPE(room_picture_cache_impl::CreateRoomPictureTaskResult)
