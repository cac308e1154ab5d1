/*
 * Gathers into one object the values a drawing task works from, so that the task needs neither the
 * widget nor the model on its pool thread.
 */
#include "impl/DrawUserPictureTaskOptions.h"

namespace user_picture_feeder_impl {

// The three ids are neighbours of one type, as are the two flags, so swapped arguments would
// compile without complaint.
DrawUserPictureTaskOptions::DrawUserPictureTaskOptions(const QSize &size, const DpiInfo &dpiInfo, qint64 roomId,
                                                       qint64 userId, qint64 myUserId, const UserPictureOptions &options,
                                                       const UserIntercomSummary &userIntercomSummary,
                                                       const QList<QList<qint16>> &pingTimes, UserStatus userStatus,
                                                       PresenceStatus presenceStatus, bool isAdmin, bool isModerator)
    : m_size(size)
    , m_dpiInfo(dpiInfo)
    , m_roomId(roomId)
    , m_userId(userId)
    , m_myUserId(myUserId)
    , m_options(options)
    , m_userIntercomSummary(userIntercomSummary)
    , m_pingTimes(pingTimes)
    , m_userStatus(userStatus)
    , m_presenceStatus(presenceStatus)
    , m_isAdmin(isAdmin)
    , m_isModerator(isModerator)
{
}

} // namespace user_picture_feeder_impl
