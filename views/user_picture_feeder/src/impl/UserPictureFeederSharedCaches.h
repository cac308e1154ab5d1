#pragma once

#include "impl/PingScoresIndicatorCacheKey.h"
#include "impl/SquareIndicatorCacheKey.h"
#include "impl/ThreadSafeImageCache.h"

#include <memory>

class ViewContext;

namespace user_picture_feeder_impl {

// The images that the feeders and drawing tasks of one context share, each cache behind
// its own lock.
struct UserPictureFeederCaches
{
    // Decoded stored pictures by user id, at most MaxDecodedPictureSide on the longer side.
    static constexpr int MaxDecodedPictureSide = 1024;
    ThreadSafeImageCache<qint64> decodedPictures;
    ThreadSafeImageCache<SquareIndicatorCacheKey> intercomIndicators;
    ThreadSafeImageCache<SquareIndicatorCacheKey> userStatuses;
    ThreadSafeImageCache<SquareIndicatorCacheKey> presenceStatuses;
    ThreadSafeImageCache<SquareIndicatorCacheKey> userRoles;
    ThreadSafeImageCache<PingScoresIndicatorCacheKey> pingScores;
};

// A shared pointer to a context's caches; every drawing task keeps one, so the caches
// outlive the context while a task runs.
class UserPictureFeederSharedCaches : public std::shared_ptr<UserPictureFeederCaches>
{
public:
    using Caches = UserPictureFeederCaches;
    using std::shared_ptr<UserPictureFeederCaches>::shared_ptr;
    UserPictureFeederSharedCaches(std::shared_ptr<UserPictureFeederCaches> caches);

    // The context's caches, made with their holder on first use.
    static UserPictureFeederSharedCaches instance(ViewContext *viewContext);
};

} // namespace user_picture_feeder_impl
