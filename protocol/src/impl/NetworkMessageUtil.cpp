#include "impl/NetworkMessageUtil.h"

#include <QDebug>
#include <QtEndian>

namespace client_server_protocol_impl {

namespace {

bool parseArgs(const QByteArray &bytes, ArgList *args)
{
    if (ArgList::fromByteArray(bytes, args))
        return true;
    qCritical() << "Cannot create args";
    return false;
}

bool wrongArgs(const ArgList &args)
{
    qCritical() << "Wrong args:" << args.toString();
    return false;
}

// Every element of the list as a ByteArray read by readOne; "Wrong args:" on failure.
template <typename T, typename ReadOne>
bool readNestedList(const QByteArray &bytes, QList<T> *list, ReadOne readOne)
{
    ArgList args;
    if (!parseArgs(bytes, &args))
        return false;
    QList<T> items;
    for (qint64 i = 0; i < args.size(); ++i) {
        QByteArray element;
        T item;
        if (!args.getByteArray(i, &element) || !readOne(element, &item))
            return wrongArgs(args);
        items.append(item);
    }
    *list = items;
    return true;
}

template <typename Range, typename WriteOne>
QByteArray writeNestedList(const Range &items, WriteOne writeOne)
{
    ArgList args;
    for (const auto &item : items)
        args.appendByteArray(writeOne(item));
    return args.data();
}

} // namespace

QByteArray NetworkMessageUtil::toByteArray(const QMap<long long, long long> &map)
{
    QByteArray bytes(map.size() * 16, Qt::Uninitialized);
    char *out = bytes.data();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        qToLittleEndian<qint64>(it.key(), out);
        qToLittleEndian<qint64>(it.value(), out + 8);
        out += 16;
    }
    return bytes;
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, QMap<long long, long long> *map)
{
    if (bytes.size() % 8 != 0) {
        qCritical() << "Invalid byteArray.length():" << bytes.size();
        return false;
    }
    // From the end, so that of two pairs with the same key the one nearer the start
    // decides; with an odd word count the first word belongs to no pair.
    QMap<long long, long long> result;
    const char *data = bytes.constData();
    for (qsizetype word = bytes.size() / 8 - 2; word >= 0; word -= 2) {
        const qint64 key = qFromLittleEndian<qint64>(data + word * 8);
        const qint64 value = qFromLittleEndian<qint64>(data + word * 8 + 8);
        result.insert(key, value);
    }
    *map = result;
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const QMap<long long, PresenceStatus> &map)
{
    QByteArray bytes(map.size() * 9, Qt::Uninitialized);
    char *out = bytes.data();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        qToLittleEndian<qint64>(it.key(), out);
        out[8] = static_cast<char>(it.value().value());
        out += 9;
    }
    return bytes;
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, QMap<long long, PresenceStatus> *map)
{
    QMap<long long, PresenceStatus> result;
    if (bytes.size() > 8) {
        const char *data = bytes.constData();
        for (qsizetype offset = 0; offset + 9 <= bytes.size(); offset += 9) {
            const qint64 userId = qFromLittleEndian<qint64>(data + offset);
            const signed char status = static_cast<signed char>(data[offset + 8]);
            result.insert(userId, PresenceStatus::fromInt(status));
        }
    }
    *map = result;
    return true;
}

ArgList NetworkMessageUtil::toArgs(const QMap<long long, QByteArray> &map)
{
    ArgList args;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        args.appendInt64(it.key());
        args.appendByteArray(it.value());
    }
    return args;
}

QByteArray NetworkMessageUtil::toByteArray(const QMap<long long, QByteArray> &map)
{
    return toArgs(map).data();
}

bool NetworkMessageUtil::fromArgs(const ArgList &args, QMap<long long, QByteArray> *map)
{
    QMap<long long, QByteArray> result;
    for (qint64 i = 0; i < args.size(); i += 2) {
        long long key = 0;
        QByteArray value;
        if (!args.getInt64(i, &key) || !args.getByteArray(i + 1, &value))
            return wrongArgs(args);
        result.insert(key, value);
    }
    *map = result;
    return true;
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, QMap<long long, QByteArray> *map)
{
    ArgList args;
    if (!parseArgs(bytes, &args))
        return false;
    if (args.size() % 2 != 0)
        return wrongArgs(args);
    return fromArgs(args, map);
}

QByteArray NetworkMessageUtil::toByteArray(const QMap<long long, QList<QString>> &map)
{
    ArgList args;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        args.appendInt64(it.key());
        args.appendStringList(it.value());
    }
    return args.data();
}

QByteArray NetworkMessageUtil::toByteArray(const UserToRoomRelation &relation)
{
    ArgList args;
    args.appendInt64(relation.userId());
    args.appendInt64(relation.roomId());
    args.appendByteArray(relation.properties().toByteArray());
    return args.data();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, UserToRoomRelation *relation)
{
    ArgList args;
    if (!parseArgs(bytes, &args))
        return false;
    long long userId = 0;
    long long roomId = 0;
    QByteArray properties;
    if (!args.getInt64(0, &userId) || !args.getInt64(1, &roomId) || !args.getByteArray(2, &properties))
        return wrongArgs(args);
    *relation = UserToRoomRelation(userId, roomId, UserToRoomRelationProperties::fromByteArray(properties));
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const QList<UserToRoomRelation> &relations)
{
    return writeNestedList(relations, [](const UserToRoomRelation &r) { return toByteArray(r); });
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, QList<UserToRoomRelation> *relations)
{
    return readNestedList<UserToRoomRelation>(
        bytes, relations, [](const QByteArray &b, UserToRoomRelation *r) { return fromByteArray(b, r); });
}

QByteArray NetworkMessageUtil::toByteArray(const EntityPage &page)
{
    ArgList args;
    args.appendInt64(page.minEntityId());
    args.appendInt64(page.maxEntityId());
    args.appendByteArray(page.checksum());
    return args.data();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, EntityPage *page)
{
    ArgList args;
    if (!parseArgs(bytes, &args))
        return false;
    long long minEntityId = 0;
    long long maxEntityId = 0;
    QByteArray checksum;
    if (!args.getInt64(0, &minEntityId) || !args.getInt64(1, &maxEntityId) || !args.getByteArray(2, &checksum))
        return wrongArgs(args);
    *page = EntityPage(minEntityId, maxEntityId, checksum);
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const EntityPageList &pages)
{
    return writeNestedList(pages, [](const EntityPage &p) { return toByteArray(p); });
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, EntityPageList *pages)
{
    QList<EntityPage> list;
    if (!readNestedList<EntityPage>(bytes, &list, [](const QByteArray &b, EntityPage *p) { return fromByteArray(b, p); }))
        return false;
    *pages = EntityPageList(list);
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const AttachmentFileInfo &fileInfo)
{
    ArgList args;
    args.appendInt64(fileInfo.attachmentId());
    args.appendBool(fileInfo.isFileExistOnServer());
    args.appendInt64(fileInfo.uploadedPartSize());
    args.appendByteArray(fileInfo.uploadedPartChecksum());
    return args.data();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, AttachmentFileInfo *fileInfo)
{
    ArgList args;
    if (!parseArgs(bytes, &args))
        return false;
    long long attachmentId = 0;
    bool isFileExistOnServer = false;
    long long uploadedPartSize = 0;
    QByteArray uploadedPartChecksum;
    if (!args.getInt64(0, &attachmentId) || !args.getBool(1, &isFileExistOnServer)
        || !args.getInt64(2, &uploadedPartSize) || !args.getByteArray(3, &uploadedPartChecksum)) {
        return wrongArgs(args);
    }
    *fileInfo = AttachmentFileInfo(attachmentId, isFileExistOnServer, uploadedPartSize, uploadedPartChecksum);
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const UsersToRoomsChart &chart)
{
    ArgList args;
    args.appendInt64(chart.targetUserId());
    args.appendByteArray(toByteArray(static_cast<const QMap<long long, long long> &>(chart.userIdToLastModifiedPairs())));
    args.appendByteArray(toByteArray(static_cast<const QMap<long long, long long> &>(chart.roomIdToLastModifiedPairs())));
    args.appendByteArray(toByteArray(chart.userToRoomRelations().list()));
    return args.data();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, UsersToRoomsChart *chart)
{
    ArgList args;
    if (!parseArgs(bytes, &args))
        return false;
    long long targetUserId = 0;
    QByteArray userMapBytes;
    QByteArray roomMapBytes;
    QByteArray relationBytes;
    if (!args.getInt64(0, &targetUserId) || !args.getByteArray(1, &userMapBytes) || !args.getByteArray(2, &roomMapBytes)
        || !args.getByteArray(3, &relationBytes)) {
        return wrongArgs(args);
    }
    QMap<long long, long long> userMap;
    QMap<long long, long long> roomMap;
    QList<UserToRoomRelation> relations;
    if (!fromByteArray(userMapBytes, &userMap) || !fromByteArray(roomMapBytes, &roomMap)
        || !fromByteArray(relationBytes, &relations)) {
        return wrongArgs(args);
    }
    *chart = UsersToRoomsChart(targetUserId, EntityIdToLastModifiedMap(userMap), EntityIdToLastModifiedMap(roomMap),
                               UserToRoomRelationSet(relations));
    return true;
}

} // namespace client_server_protocol_impl
