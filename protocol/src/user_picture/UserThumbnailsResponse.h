#pragma once

#include "core/Message.h"

#include <QMap>

namespace client_server_protocol {

namespace wire {

// A map of user id to thumbnail as Int32 count N, then N pairs of Int64 user id and
// ByteArray thumbnail, ascending by id. A count of 0 or less reads as no entries; a
// missing or mistyped pair fails the read, so the count never drives more reads than
// the list holds elements. A repeated id keeps its later thumbnail.
struct UserThumbnailPairs
{
    using Type = QMap<qint64, QByteArray>;

    static void write(::ArgList &args, const Type &thumbnails)
    {
        args.appendInt32(int(thumbnails.size()));
        for (auto it = thumbnails.cbegin(); it != thumbnails.cend(); ++it) {
            args.appendInt64(it.key());
            args.appendByteArray(it.value());
        }
    }

    static bool read(::ArgReader &reader, Type *thumbnails)
    {
        const int count = reader.nextInt32();
        Type result;
        for (int i = 0; i < count && !reader.hasError(); ++i) {
            const qint64 userId = reader.nextInt64();
            const QByteArray thumbnail = reader.nextByteArray();
            if (!reader.hasError())
                result.insert(userId, thumbnail);
        }
        if (reader.hasError())
            return false;
        *thumbnails = result;
        return true;
    }
};

} // namespace wire

// The thumbnails of the users of a UserThumbnailsRequest, by user id; no error element
// travels.
class UserThumbnailsResponse : public Message<UserThumbnailsResponse, Response>
{
    OMBRIX_MESSAGE(UserThumbnailsResponse)

public:
    static constexpr bool kErrorOnWire = false;

    UserThumbnailsResponse() = default;
    UserThumbnailsResponse(int requestId, const QMap<qint64, QByteArray> &userThumbnails)
        : Message(requestId, ResponseError()), m_userThumbnails(userThumbnails)
    {
    }

    const QMap<qint64, QByteArray> &userThumbnails() const { return m_userThumbnails; }

    ArgList toArgs() const override
    {
        ArgList args;
        args.appendInt32(m_requestId);
        wire::UserThumbnailPairs::write(args, m_userThumbnails);
        return args;
    }

    static UserThumbnailsResponse fromArgs(const ArgList &args)
    {
        ArgReader reader(args);
        const int requestId = reader.nextInt32();
        QMap<qint64, QByteArray> userThumbnails;
        if (reader.hasError() || !wire::UserThumbnailPairs::read(reader, &userThumbnails)) {
            logReadFailure(args, reader);
            return UserThumbnailsResponse();
        }
        return UserThumbnailsResponse(requestId, userThumbnails);
    }

    // The thumbnails by their number only.
    QString toString() const override
    {
        ToStringHelper helper(NetworkMessageType(kType).name(), Response::toString());
        helper.append("m_userThumbnails.count()", QString::number(m_userThumbnails.size()));
        return helper.toString();
    }

private:
    QMap<qint64, QByteArray> m_userThumbnails;
};

} // namespace client_server_protocol
