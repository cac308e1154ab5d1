#pragma once

#include "User.h"

#include <QImage>
#include <QObject>

namespace find_user_widget_impl {

// What the server sent about one found user: the account (null until it came) and the
// thumbnail (null until it came, and also when it did not decode).
class UserSearchCacheItem : public QObject
{
    Q_OBJECT

public:
    UserSearchCacheItem() = default;

    const User &user() const { return m_user; }
    void setUser(const User &user) { m_user = user; }
    const QImage &userThumbnail() const { return m_userThumbnail; }
    bool isUserThumbnailReceived() const { return m_isUserThumbnailReceived; }
    void setUserThumbnail(const QImage &thumbnail)
    {
        m_userThumbnail = thumbnail;
        m_isUserThumbnailReceived = true;
    }

    // A request for the account or the thumbnail is on its way.
    bool isUserRequested = false;
    bool isUserThumbnailRequested = false;

private:
    User m_user;
    QImage m_userThumbnail;
    bool m_isUserThumbnailReceived = false;
};

} // namespace find_user_widget_impl
