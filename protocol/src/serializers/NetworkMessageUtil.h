#pragma once

#include "AttachmentFileInfo.h"
#include "EntityPage.h"
#include "EntityPageList.h"
#include "PresenceStatus.h"
#include "UserToRoomRelation.h"
#include "UsersToRoomsChart.h"
#include "serialization/ArgList.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace client_server_protocol_impl {

// Maps, relation and page lists, file information and the users-to-rooms chart inside
// message arguments. The two maps keyed by user or entity id have raw fixed-width forms.
class NetworkMessageUtil
{
public:
    NetworkMessageUtil() = delete;

    // 16 bytes per entry: key and value, little-endian, ascending keys.
    static QByteArray toByteArray(const QMap<long long, long long> &map);
    static bool fromByteArray(const QByteArray &bytes, QMap<long long, long long> *map);

    // 9 bytes per entry: user id and the status byte. The reader never fails.
    static QByteArray toByteArray(const QMap<long long, PresenceStatus> &map);
    static bool fromByteArray(const QByteArray &bytes, QMap<long long, PresenceStatus> *map);

    static ArgList toArgs(const QMap<long long, QByteArray> &map);
    static QByteArray toByteArray(const QMap<long long, QByteArray> &map);
    static bool fromArgs(const ArgList &args, QMap<long long, QByteArray> *map);
    static bool fromByteArray(const QByteArray &bytes, QMap<long long, QByteArray> *map);

    static QByteArray toByteArray(const QMap<long long, QList<QString>> &map);

    static QByteArray toByteArray(const UserToRoomRelation &relation);
    static bool fromByteArray(const QByteArray &bytes, UserToRoomRelation *relation);
    static QByteArray toByteArray(const QList<UserToRoomRelation> &relations);
    static bool fromByteArray(const QByteArray &bytes, QList<UserToRoomRelation> *relations);

    static QByteArray toByteArray(const EntityPage &page);
    static bool fromByteArray(const QByteArray &bytes, EntityPage *page);
    static QByteArray toByteArray(const EntityPageList &pages);
    static bool fromByteArray(const QByteArray &bytes, EntityPageList *pages);

    static QByteArray toByteArray(const AttachmentFileInfo &fileInfo);
    static bool fromByteArray(const QByteArray &bytes, AttachmentFileInfo *fileInfo);

    static QByteArray toByteArray(const UsersToRoomsChart &chart);
    static bool fromByteArray(const QByteArray &bytes, UsersToRoomsChart *chart);
};

} // namespace client_server_protocol_impl
