#pragma once

#include "impl/UserPictureFeederSharedCaches.h"

#include <QObject>

namespace user_picture_feeder_impl {

// Keeps a context's shared caches as the context's child.
class UserPictureFeederSharedCachesHolder : public QObject
{
    Q_OBJECT

public:
    UserPictureFeederSharedCachesHolder(const UserPictureFeederSharedCaches &caches, QObject *parent);

    const UserPictureFeederSharedCaches &caches() const { return m_caches; }

private:
    UserPictureFeederSharedCaches m_caches;
};

} // namespace user_picture_feeder_impl
