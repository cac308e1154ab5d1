#pragma once

#include "User.h"
#include "UserPicture.h"
#include "impl/UserPictureCacheKey.h"

#include <QImage>
#include <QObject>
#include <QRunnable>

namespace user_picture_cache_impl {

// Makes one finished user picture on the global thread pool from copies taken on the GUI
// thread: decoded (or the placeholder), scaled, rounded and outlined. The result travels
// by value, so one that arrives after the cache is gone is simply dropped.
class CreateUserPictureTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    CreateUserPictureTask(const UserPictureCacheKey &key, const User &user, const UserPicture &userPicture);

    void run() override;
    QImage createUserPicture() const;

signals:
    void done(const user_picture_cache_impl::UserPictureCacheKey &key, const QImage &image);

private:
    void runMonitored();

    UserPictureCacheKey m_key;
    User m_user;
    UserPicture m_userPicture;
};

} // namespace user_picture_cache_impl
