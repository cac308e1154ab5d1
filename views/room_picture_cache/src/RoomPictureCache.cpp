/*
 * Gives each view context one room picture cache, looked up by object name among the context's
 * direct children.
 */
#include "RoomPictureCache.h"

#include "ViewContext.h"
#include "impl/RoomPictureCacheImpl.h"
#include "prime/StringUtil.h"

namespace {

const QString &instanceName()
{
    static const QString name = StringUtil::shortClassNameFromFullMethodName(QStringLiteral("RoomPictureCacheImpl::instance"));
    return name;
}

} // namespace

RoomPictureCache *RoomPictureCache::instance(ViewContext *viewContext)
{
    if (auto *found = viewContext->findChild<RoomPictureCache *>(instanceName(), Qt::FindDirectChildrenOnly))
        return found;
    auto *created = new room_picture_cache_impl::RoomPictureCacheImpl(viewContext);
    // Later calls find the cache by this name; without it each call would create another.
    created->setObjectName(instanceName());
    return created;
}
