#include "impl/UserSessionInfoSerializer.h"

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
    args.appendUInt32(userSessionInfo.clientIpV4Address());
    args.appendInt8(userSessionInfo.clientType());
    return args.data();
}

bool UserSessionInfoSerializer::fromByteArray(const QByteArray &bytes, UserSessionInfo *userSessionInfo)
{
    if (bytes.isEmpty()) {
        *userSessionInfo = UserSessionInfo();
        return true;
    }
    ArgReader it(bytes);
    if (it.hasError()) {
        qCritical() << it.errorText();
        return false;
    }
    const QByteArray userSessionIdHash = it.nextByteArray();
    const qint64 createdUtcInMillis = it.nextInt64();
    const quint32 clientIpV4Address = it.nextUInt32();
    const signed char clientType = it.nextInt8();
    if (it.hasError()) {
        qCritical() << it.errorText();
        return false;
    }
    *userSessionInfo = UserSessionInfo(userSessionIdHash, createdUtcInMillis, clientIpV4Address,
                                       static_cast<qint8>(ClientType::fromInt(clientType).value()));
    return true;
}

QByteArray UserSessionInfoSerializer::toByteArray(const UserSessionInfoList &userSessionInfos)
{
    return writeEntityList(userSessionInfos, [](const UserSessionInfo &info) { return toByteArray(info); });
}

bool UserSessionInfoSerializer::fromByteArray(const QByteArray &bytes, UserSessionInfoList *userSessionInfos)
{
    QList<UserSessionInfo> list;
    const auto readOne = [](const QByteArray &b, UserSessionInfo *info) { return fromByteArray(b, info); };
    if (!readEntityList<UserSessionInfo>(bytes, &list, readOne))
        return false;
    *userSessionInfos = UserSessionInfoList(list);
    return true;
}

} // namespace client_server_protocol_impl
