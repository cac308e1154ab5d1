#pragma once

#include "PresenceStatus.h"
#include "UserIntercomSummary.h"
#include "UserPictureOptions.h"
#include "UserStatus.h"
#include "dpi/DpiInfo.h"

#include <QList>
#include <QSize>

namespace user_picture_feeder_impl {

// Everything a drawing task needs to know about the picture, copied on the GUI thread.
class DrawUserPictureTaskOptions
{
public:
    DrawUserPictureTaskOptions(const QSize &size, const DpiInfo &dpiInfo, qint64 roomId, qint64 userId,
                               qint64 myUserId, const UserPictureOptions &options,
                               const UserIntercomSummary &userIntercomSummary,
                               const QList<QList<qint16>> &pingTimes, UserStatus userStatus,
                               PresenceStatus presenceStatus, bool isAdmin, bool isModerator);

    // The widget's contents size in logical pixels, padding included.
    QSize m_size;
    DpiInfo m_dpiInfo;
    qint64 m_roomId;
    qint64 m_userId;
    qint64 m_myUserId;
    UserPictureOptions m_options;
    UserIntercomSummary m_userIntercomSummary;
    QList<QList<qint16>> m_pingTimes;
    UserStatus m_userStatus;
    PresenceStatus m_presenceStatus;
    bool m_isAdmin;
    bool m_isModerator;
};

} // namespace user_picture_feeder_impl
