/*
 * Maps a received status byte to a known picture status and builds the reply's debug text.
 */
#include "room_picture/RoomPictureResponse.h"

#include <QDebug>

namespace client_server_protocol {

RoomPictureResponse::Status RoomPictureResponse::castToStatus(qint8 statusValue)
{
    switch (statusValue) {
    case StatusNotFound:
    case StatusNotModified:
    case CreatedOrUpdated:
        return Status(statusValue);
    // A byte of 3, say, is logged and read as StatusNotModified, so a non-null message from
    // fromArgs holds one of the three enumerators.
    default:
        qCritical() << "Unexpected statusValue:" << int(statusValue);
        return StatusNotModified;
    }
}

QString RoomPictureResponse::displayName(Status status)
{
    switch (status) {
    case StatusNotFound:
        return QStringLiteral("StatusNotFound");
    case StatusNotModified:
        return QStringLiteral("StatusNotModified");
    case CreatedOrUpdated:
        return QStringLiteral("CreatedOrUpdated");
    }
    // Reached only by a number cast to Status without castToStatus; 3 gives "3".
    qCritical() << "Unexpected status:" << int(status);
    return QString::number(int(status));
}

QString RoomPictureResponse::toString() const
{
    // The field table hides all three fields, so they are appended by hand here, the status by
    // name.
    ToStringHelper helper(NetworkMessageType(kType).name(), Response::toString());
    helper.append("m_status", displayName(m_status));
    helper.append("m_roomId", QString::number(m_roomId));
    helper.append("m_roomPicture", m_roomPicture.toString());
    return helper.toString();
}

} // namespace client_server_protocol
