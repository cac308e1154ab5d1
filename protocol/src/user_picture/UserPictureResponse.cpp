/*
 * Writes, reads and prints the reply to a picture request with hand-written methods instead of a
 * field list. The elements are request id, status byte, user id and serialized picture, in an
 * order that toArgs and fromArgs must share. Unreadable elements or picture bytes give a default
 * response, while an unknown status alone does not fail the read.
 */
#include "user_picture/UserPictureResponse.h"

#include "serializers/UserPictureSerializer.h"

using client_server_protocol_impl::UserPictureSerializer;

namespace client_server_protocol {

UserPictureResponse::Status UserPictureResponse::castToStatus(signed char statusValue)
{
    switch (statusValue) {
    case StatusNotFound:
    case StatusNotModified:
    case CreatedOrUpdated:
        return Status(statusValue);
    }
    qCritical() << "Unexpected statusValue:" << int(statusValue);
    return StatusNotModified;
}

QString UserPictureResponse::displayName(Status status)
{
    // With no default label, a compiler can warn about an enumerator that lacks a case. A value
    // outside the enum, such as 7, is logged and shown as "7".
    switch (status) {
    case StatusNotFound:
        return QStringLiteral("StatusNotFound");
    case StatusNotModified:
        return QStringLiteral("StatusNotModified");
    case CreatedOrUpdated:
        return QStringLiteral("CreatedOrUpdated");
    }
    qCritical() << "Unexpected status:" << int(status);
    return QString::number(int(status));
}

ArgList UserPictureResponse::toArgs() const
{
    ArgList args;
    args.appendInt32(m_requestId);
    args.appendInt8(m_status);
    args.appendInt64(m_userId);
    // The picture element is written for every status, because fromArgs always reads four
    // elements.
    args.appendByteArray(UserPictureSerializer::toByteArray(m_userPicture));
    return args;
}

UserPictureResponse UserPictureResponse::fromArgs(const ArgList &args)
{
    ArgReader reader(args);
    const int requestId = reader.nextInt32();
    const signed char statusValue = reader.nextInt8();
    const qint64 userId = reader.nextInt64();
    const QByteArray pictureBytes = reader.nextByteArray();
    UserPicture userPicture;
    // The picture bytes are decoded only if all four elements could be read.
    if (reader.hasError() || !UserPictureSerializer::fromByteArray(pictureBytes, &userPicture)) {
        logReadFailure(args, reader);
        return UserPictureResponse();
    }
    return UserPictureResponse(requestId, castToStatus(statusValue), userId, userPicture);
}

QString UserPictureResponse::toString() const
{
    ToStringHelper helper(NetworkMessageType(kType).name(), Response::toString());
    helper.append("displayName(m_status)", displayName(m_status));
    helper.append("m_userId", QString::number(m_userId));
    helper.append("m_userPicture", m_userPicture.toString());
    return helper.toString();
}

} // namespace client_server_protocol
