/*
 * Encodes the maps, records and record lists that messages carry as byte array fields. Maps from
 * id to number or presence status are packed as fixed-width little-endian entries without a
 * header; the rest are ArgLists, and a chart nests both kinds. Readers decode into locals and
 * replace the target only on success. Those that can fail log a critical line first, and for
 * nested data the outer reader adds its own.
 */
#include "serializers/NetworkMessageUtil.h"

#include "impl/EntityListCodec.h"

#include <QDebug>
#include <QtEndian>

namespace client_server_protocol_impl {

namespace {

// Empty bytes get no special meaning here, unlike in readEntity: whether they parse is left to
// ArgList.
bool parseArgs(const QByteArray &bytes, ArgList *args)
{
    if (ArgList::fromByteArray(bytes, args))
        return true;
    qCritical() << "Cannot create args";
    return false;
}

// Returns false in every case, so that a caller can log and fail in a single return statement.
bool wrongArgs(const ArgList &args)
{
    qCritical() << "Wrong args:" << args.toString();
    return false;
}

// A record of this class: the elements read as readArgs reads them; "Wrong args:" on failure.
template <typename T, typename Make>
bool readRecord(const QByteArray &bytes, T *record, Make make)
{
    ArgList args;
    if (!parseArgs(bytes, &args))
        return false;
    // Reads from the parsed list instead of the bytes, because the list is still needed to print
    // all the elements if a read fails.
    ArgReader reader(args);
    if (!readArgs(reader, record, make))
        return wrongArgs(args);
    return true;
}

// The list form of EntityListCodec.h with this class's failure lines: "Wrong args:" for
// the whole list when an element is no ByteArray or does not decode.
template <typename T, typename Target>
bool readRecordList(const QByteArray &bytes, Target *target)
{
    ArgList args;
    if (!parseArgs(bytes, &args))
        return false;
    QList<T> items;
    // The item is decoded into a local list first, so a bad element halfway through leaves *target
    // as it was.
    for (qint64 i = 0; i < args.size(); ++i) {
        QByteArray element;
        T item;
        if (!args.getByteArray(i, &element) || !NetworkMessageUtil::fromByteArray(element, &item))
            return wrongArgs(args);
        items.append(item);
    }
    *target = Target(items);
    return true;
}

} // namespace

// Writes 16 bytes per pair, key then value, in ascending key order because QMap iterates that way.
// Three pairs give 48 bytes; an empty map gives none. There is no count, so the reader derives it
// from the length.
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
    // Only whole 8-byte words are required, not whole pairs: 24 bytes pass, 20 do not.
    if (bytes.size() % 8 != 0) {
        qCritical() << "Invalid byteArray.length():" << bytes.size();
        return false;
    }
    // From the end, so that of two pairs with the same key the one nearer the start
    // decides; with an odd word count the first word belongs to no pair.
    QMap<long long, long long> result;
    const char *data = bytes.constData();
    // Starts at the key of the last pair. For 40 bytes, or five words, it reads the pairs at words
    // 3 and 1 and stops at -1, leaving word 0 unread. For empty input it starts at -2, so the
    // result is an empty map.
    for (qsizetype word = bytes.size() / 8 - 2; word >= 0; word -= 2) {
        const qint64 key = qFromLittleEndian<qint64>(data + word * 8);
        const qint64 value = qFromLittleEndian<qint64>(data + word * 8 + 8);
        result.insert(key, value);
    }
    *map = result;
    return true;
}

// Writes 9 bytes per user: the id in eight, then the status number in one. Two users take 18
// bytes.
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
        // Only whole entries are read: 20 bytes give two, and the last two bytes are ignored. If
        // an id occurs twice the later entry wins, the reverse of the number map above.
        for (qsizetype offset = 0; offset + 9 <= bytes.size(); offset += 9) {
            const qint64 userId = qFromLittleEndian<qint64>(data + offset);
            // Goes through signed char so that a byte such as 0xFF reaches fromInt as -1 whether
            // or not plain char is signed on the platform.
            const signed char status = static_cast<signed char>(data[offset + 8]);
            result.insert(userId, PresenceStatus::fromInt(status));
        }
    }
    *map = result;
    return true;
}

// Flattens the map to key, value, key, value, so element 2n is a key and 2n + 1 its value.
// fromArgs relies on this alternation.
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

// Steps through the elements two at a time and stops at the first one of the wrong type. Pairs
// already read are dropped with the local map.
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
    // A pair is two elements, so an odd count cannot be a map. The test is made here, before
    // fromArgs, which has no count test of its own.
    if (args.size() % 2 != 0)
        return wrongArgs(args);
    return fromArgs(args, map);
}

// Alternates keys and values like toArgs, but each value is a whole string list stored as one
// element.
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
    // The properties travel as a nested byte array with an encoding of their own, so this record
    // stays at three elements whatever they contain.
    return readRecord(bytes, relation, [](qint64 userId, qint64 roomId, const QByteArray &properties) {
        return UserToRoomRelation(userId, roomId, UserToRoomRelationProperties::fromByteArray(properties));
    });
}

QByteArray NetworkMessageUtil::toByteArray(const QList<UserToRoomRelation> &relations)
{
    // The template calls back into this class for each relation, and overload resolution picks the
    // single-relation toByteArray.
    return writeEntityList<NetworkMessageUtil>(relations);
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, QList<UserToRoomRelation> *relations)
{
    return readRecordList<UserToRoomRelation>(bytes, relations);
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
    return readRecord(bytes, page, [](qint64 minEntityId, qint64 maxEntityId, const QByteArray &checksum) {
        return EntityPage(minEntityId, maxEntityId, checksum);
    });
}

QByteArray NetworkMessageUtil::toByteArray(const EntityPageList &pages)
{
    return writeEntityList<NetworkMessageUtil>(pages);
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, EntityPageList *pages)
{
    return readRecordList<EntityPage>(bytes, pages);
}

// Four elements in the order in which the reading lambda below takes them. A change in order or
// type has to be made in both places.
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
    return readRecord(bytes, fileInfo,
                      [](qint64 attachmentId, bool isFileExistOnServer, qint64 uploadedPartSize,
                         const QByteArray &uploadedPartChecksum) {
                          return AttachmentFileInfo(attachmentId, isFileExistOnServer, uploadedPartSize,
                                                    uploadedPartChecksum);
                      });
}

QByteArray NetworkMessageUtil::toByteArray(const UsersToRoomsChart &chart)
{
    ArgList args;
    args.appendInt64(chart.targetUserId());
    // The cast selects the overload for number maps, so elements 1 and 2 each hold the packed form
    // of 16 bytes per pair.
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
    // Fetches the elements by index and stops at the first that fails. Elements after the fourth
    // are not looked at.
    if (!args.getInt64(0, &targetUserId) || !args.getByteArray(1, &userMapBytes) || !args.getByteArray(2, &roomMapBytes)
        || !args.getByteArray(3, &relationBytes)) {
        return wrongArgs(args);
    }
    QMap<long long, long long> userMap;
    QMap<long long, long long> roomMap;
    QList<UserToRoomRelation> relations;
    // Second stage: the nested bytes are decoded only once all four elements have the right type.
    // The chart is built after both stages, so a bad relation list leaves *chart unchanged even
    // when the maps were fine.
    if (!fromByteArray(userMapBytes, &userMap) || !fromByteArray(roomMapBytes, &roomMap)
        || !fromByteArray(relationBytes, &relations)) {
        return wrongArgs(args);
    }
    *chart = UsersToRoomsChart(targetUserId, EntityIdToLastModifiedMap(userMap), EntityIdToLastModifiedMap(roomMap),
                               UserToRoomRelationSet(relations));
    return true;
}

} // namespace client_server_protocol_impl
