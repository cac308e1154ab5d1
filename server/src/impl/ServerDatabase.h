#pragma once

#include "UsersToRoomsChart.h"
#include "impl/AttachmentRepository.h"
#include "impl/DatabaseConnection.h"
#include "impl/PictureRepository.h"
#include "impl/RoomRepository.h"
#include "impl/ServerPropertyRepository.h"
#include "impl/SummaryChecksumCache.h"
#include "impl/TextMessageRepository.h"
#include "impl/UserRepository.h"

#include <QByteArray>
#include <QString>

namespace ombrix_server_impl {

// The organisation in one SQLite file: the connection with its schema, and one
// repository per kind of entity (users, rooms and memberships, text messages,
// attachments, pictures, the server's own properties), each with its own statements.
// Only what spans several kinds is written here.
class ServerDatabase : public DatabaseConnection,
                       public ServerPropertyRepository,
                       public UserRepository,
                       public RoomRepository,
                       public TextMessageRepository,
                       public AttachmentRepository,
                       public PictureRepository
{
public:
    static constexpr int SchemaVersion = 6;

    ServerDatabase();
    ~ServerDatabase();

    // Opens the file and brings its schema to the current version.
    bool open(const QString &filePath, QString *errorText);

    // The summary checksum of the room's text messages or attachments, paged by
    // perPage: from the cache while no row of the room has changed.
    QByteArray summaryChecksum(SummaryChecksumCache::Kind kind, qint64 roomId, int perPage);
    // What the user may see of users, rooms and memberships: the user's rooms, their
    // memberships, and every user for an administrator, else the users met in them.
    UsersToRoomsChart usersToRoomsChart(qint64 targetUserId);

private:
    DatabaseConnection &connection() { return *this; }
    bool createSchema();
    bool watchRoomChanges();
};

} // namespace ombrix_server_impl
