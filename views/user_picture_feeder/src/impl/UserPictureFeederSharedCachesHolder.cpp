/*
 * Gives each view context one set of image caches, kept by a holder that is the context's child.
 * instance() looks for that holder first and makes both on a miss.
 */
#include "impl/UserPictureFeederSharedCachesHolder.h"

#include "ViewContext.h"

namespace user_picture_feeder_impl {

UserPictureFeederSharedCachesHolder::UserPictureFeederSharedCachesHolder(const UserPictureFeederSharedCaches &caches,
                                                                         QObject *parent)
    : QObject(parent)
    , m_caches(caches)
{
}

UserPictureFeederSharedCaches::UserPictureFeederSharedCaches(std::shared_ptr<UserPictureFeederCaches> caches)
    : std::shared_ptr<UserPictureFeederCaches>(std::move(caches))
{
}

UserPictureFeederSharedCaches UserPictureFeederSharedCaches::instance(ViewContext *viewContext)
{
    if (auto *holder =
            viewContext->findChild<UserPictureFeederSharedCachesHolder *>(QString(), Qt::FindDirectChildrenOnly))
        return holder->caches();
    const UserPictureFeederSharedCaches caches(std::make_shared<UserPictureFeederCaches>());
    // The parent owns the holder; copies of the shared pointer keep the caches alive after it is
    // gone.
    new UserPictureFeederSharedCachesHolder(caches, viewContext);
    return caches;
}

} // namespace user_picture_feeder_impl
