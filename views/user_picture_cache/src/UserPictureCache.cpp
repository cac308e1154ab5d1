/*
 * Looks the cache up among the context's direct children by object name and makes it there when
 * none is found, so the context itself holds the single copy.
 */
#include "UserPictureCache.h"

#include "ViewContext.h"
#include "impl/UserPictureCacheImpl.h"
#include "prime/StringUtil.h"

namespace {

const QString &instanceName()
{
    static const QString name = StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UserPictureCacheImpl::instance"));
    return name;
}

} // namespace

UserPictureCache *UserPictureCache::instance(ViewContext *viewContext)
{
    if (auto *found = viewContext->findChild<UserPictureCache *>(instanceName(), Qt::FindDirectChildrenOnly))
        return found;
    auto *created = new user_picture_cache_impl::UserPictureCacheImpl(viewContext);
    // The next lookup matches this name; without it a second call would make a second cache.
    created->setObjectName(instanceName());
    return created;
}
