/*
 * Converts user session infos, single or in lists, to bytes and back. The four fields are written
 * in the order in which the reading lambda takes them, and the list overloads go through the
 * shared list codec. The session id appears here only as its hash.
 */
#include "serializers/UserSessionInfoSerializer.h"

#include "ClientType.h"
#include "impl/EntityListCodec.h"

namespace client_server_protocol_impl {

QByteArray UserSessionInfoSerializer::toByteArray(const UserSessionInfo &userSessionInfo)
{
    if (userSessionInfo.isNull())
        return QByteArray();
    ArgList args;
    args.appendByteArray(userSessionInfo.userSessionIdHash());
    args.appendInt64(userSessionInfo.userSessionCreatedUtcInMillis());
    // Written unsigned and read back as quint32, so addresses with the top bit set do not turn
    // negative.
    args.appendUInt32(userSessionInfo.clientIpV4Address());
    args.appendInt8(userSessionInfo.clientType());
    return args.data();
}

bool UserSessionInfoSerializer::fromByteArray(const QByteArray &bytes, UserSessionInfo *userSessionInfo)
{
    return readEntity(bytes, userSessionInfo,
                      [](const QByteArray &userSessionIdHash, qint64 createdUtcInMillis, quint32 clientIpV4Address,
                         qint8 clientType) {
                          // Writing sends the client type as it is, but reading passes it through
                          // ClientType::fromInt, so the stored value is the one that enum type
                          // yields.
                          return UserSessionInfo(userSessionIdHash, createdUtcInMillis, clientIpV4Address,
                                                 static_cast<qint8>(ClientType::fromInt(clientType).value()));
                      });
}

QByteArray UserSessionInfoSerializer::toByteArray(const UserSessionInfoList &userSessionInfos)
{
    return writeEntityList<UserSessionInfoSerializer>(userSessionInfos);
}

bool UserSessionInfoSerializer::fromByteArray(const QByteArray &bytes, UserSessionInfoList *userSessionInfos)
{
    return readEntityList<UserSessionInfoSerializer, UserSessionInfo>(bytes, userSessionInfos);
}

} // namespace client_server_protocol_impl
