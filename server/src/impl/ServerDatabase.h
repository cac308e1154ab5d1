#pragma once

#include "Attachment.h"
#include "AttachmentSet.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "Room.h"
#include "RoomPicture.h"
#include "RoomSet.h"
#include "TextMessage.h"
#include "TextMessageSet.h"
#include "UserPicture.h"
#include "UserSet.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationSet.h"
#include "UsersToRoomsChart.h"
#include "impl/SummaryChecksumCache.h"
#include "prime/FlatSet.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

namespace ombrix_server_impl {

class SqlStatementCache;

// The organisation in one SQLite file (mode 0600): users (with salted password hashes),
// rooms, memberships, text messages and the server's own properties. Every statement
// is prepared once, with bound values, and reused. Each write is committed before the
// call returns, or, once writes are committed per turn, together with the other writes
// of the event-loop turn by commitTurn.
class ServerDatabase
{
public:
    static constexpr int SchemaVersion = 6;

    // A login account, as the password check needs it.
    struct Account
    {
        qint64 id = -1;
        QString name;
        QString passwordHash;
        bool isAdministrator = false;
        bool isActive = true;
    };

    ServerDatabase();
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;

    bool open(const QString &filePath, QString *errorText);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString filePath() const { return m_filePath; }

    // Runs the function inside one transaction; rolled back when it returns false.
    // Within the turn's transaction it is a savepoint of it.
    template<typename F>
    bool transaction(F function)
    {
        if (!beginTransactionOrSavepoint())
            return false;
        if (!function()) {
            rollbackTransactionOrSavepoint();
            return false;
        }
        return commitTransactionOrSavepoint();
    }

    // From now on the first write opens a transaction that commitTurn ends, and
    // scheduleCommit is called then so that the caller ends it at the end of the turn.
    // Off again (false) commits what is open.
    void setWritesCommittedPerTurn(bool perTurn, std::function<void()> scheduleCommit);
    // Commits the turn's transaction, if one is open. A failed COMMIT is rolled back,
    // the caches are emptied and false is returned; the database stays usable.
    bool commitTurn();

    // The summary checksum of the room's text messages or attachments, paged by
    // perPage: from the cache while no row of the room has changed.
    QByteArray summaryChecksum(SummaryChecksumCache::Kind kind, qint64 roomId, int perPage);
    // How many statement texts were prepared so far (each is prepared once).
    int preparedStatementCount() const;

    // A random id made and stored at the first start.
    QByteArray serverId();
    // Replaces the id with a new random one; empty on failure.
    QByteArray resetServerId();
    // Forgets the cached summary checksums.
    void clearCaches() { m_summaryChecksums.clear(); }
    // A server-wide setting by its name; empty when it was never stored.
    QByteArray serverProperty(const QString &name);
    bool setServerProperty(const QString &name, const QByteArray &value);

    qint64 userCount();
    // -1 on failure (for instance a name already taken, compared without case).
    qint64 addUser(const QString &name, const QString &passwordHash, bool isAdministrator,
                   qint64 createdUtcInMillis = 0);
    // A user who registered: an ordinary account with the e-mail address (may be empty)
    // in its properties. -1 on failure.
    qint64 addSelfRegisteredUser(const QString &name, const QString &passwordHash, const QString &emailAddress,
                                 qint64 createdUtcInMillis);
    // Compared without letter case.
    bool isEmailAddressInUse(const QString &emailAddress);
    std::optional<Account> findUserByName(const QString &name);
    bool setUserActive(qint64 userId, bool isActive);
    // Changes of one account; each moves its last-modified time on. A name taken by
    // another account (compared without case) gives false.
    bool setUserName(qint64 userId, const QString &name, qint64 nowUtcInMillis);
    // The hash with the forced-change flag of the user's properties.
    bool setUserPasswordHash(qint64 userId, const QString &passwordHash, bool isForcedToChange,
                             qint64 nowUtcInMillis);
    bool setUserProperties(qint64 userId, const UserProperties &properties, qint64 nowUtcInMillis);
    bool setUserAdministrator(qint64 userId, bool isAdministrator, qint64 nowUtcInMillis);
    bool setUserStatus(qint64 userId, UserStatus status, qint64 nowUtcInMillis);
    // Only the SHA-256 of a token is kept; the token itself is never stored.
    bool setWebApiAccessTokenHash(qint64 userId, const QByteArray &tokenHash);
    QByteArray webApiAccessTokenHash(qint64 userId);

    qint64 addRoom(const QString &name, qint64 createdUtcInMillis, RoomType type = RoomType::Public);
    bool addMembership(qint64 userId, qint64 roomId, bool isModerator);
    bool isMember(qint64 userId, qint64 roomId);
    QList<qint64> roomMemberIds(qint64 roomId);

    qint64 addTextMessage(qint64 roomId, qint64 authorId, const QString &text, qint64 createdUtcInMillis);
    qint64 textMessageCount(qint64 roomId);

    // Entities as the protocol carries them. Password hashes are returned as stored.
    User findUser(qint64 userId);
    UserSet usersByIds(const FlatSet<qint64> &userIds);
    UserSet allUsers();
    RoomSet roomsByIds(const FlatSet<qint64> &roomIds);
    FlatSet<qint64> roomIdsOfUser(qint64 userId);
    // Members of the rooms and authors of their messages.
    FlatSet<qint64> userIdsMetInRooms(const FlatSet<qint64> &roomIds);
    FlatSet<qint64> userIdsSharingRoomsWith(qint64 userId);
    UserToRoomRelationSet relationsOfRooms(const FlatSet<qint64> &roomIds);
    // Whether the user is in the viewer's chart: the viewer, an administrator's view,
    // a member of one of the viewer's rooms or an author of a message there.
    bool canSeeUser(qint64 viewerId, qint64 userId);
    // What the user may see of users, rooms and memberships: the user's rooms, their
    // memberships, and every user for an administrator, else the users met in them.
    UsersToRoomsChart usersToRoomsChart(qint64 targetUserId);

    // A null range means the whole room.
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range);
    TextMessage findTextMessage(qint64 textMessageId);
    TextMessageSet textMessagesByIds(const FlatSet<qint64> &textMessageIds);
    // The messages of the room from the id on, ascending, at most limit of them.
    TextMessageSet textMessagesFrom(qint64 roomId, qint64 minTextMessageId, int limit);
    // The message with a new id; -1 on failure. The id and times of the message are ignored.
    qint64 insertTextMessage(const TextMessage &message);
    bool updateTextMessage(const TextMessage &message);
    bool deleteTextMessage(qint64 textMessageId);
    qint64 maxTextMessageLastModified(qint64 roomId);

    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range);
    Attachment findAttachment(qint64 attachmentId);
    AttachmentSet attachmentsByIds(const FlatSet<qint64> &attachmentIds);
    AttachmentSet attachmentsOfTextMessages(const FlatSet<qint64> &textMessageIds);
    AttachmentSet attachmentsInState(AttachmentState state);
    // The attachment with a new id; -1 on failure.
    qint64 insertAttachment(const Attachment &attachment);
    bool updateAttachment(const Attachment &attachment);
    bool deleteAttachment(qint64 attachmentId);

    UserPicture findUserPicture(qint64 userId);
    bool setUserPicture(const UserPicture &picture);
    bool deleteUserPicture(qint64 userId);
    // SHA-1 over (id, last-modified) of the existing pictures of the ids, ascending, each
    // as 8 little-endian bytes.
    QByteArray userPicturesChecksum(const FlatSet<qint64> &userIds);
    RoomPicture findRoomPicture(qint64 roomId);
    bool setRoomPicture(const RoomPicture &picture);
    bool deleteRoomPicture(qint64 roomId);
    QByteArray roomPicturesChecksum(const FlatSet<qint64> &roomIds);

    // Rooms and memberships as the room and membership requests change them. Every change
    // of a room moves its last-modified time on (at least by one), so that clients fetch
    // it again.
    Room findRoom(qint64 roomId);
    // The private room of the two users; a null room when there is none.
    Room findPrivateRoom(qint64 firstUserId, qint64 secondUserId);
    // The room's new id with the members given (user id to moderator flag); -1 on failure.
    qint64 createRoom(RoomType type, const QString &name, const RoomProperties &properties,
                      const QList<std::pair<qint64, bool>> &members, qint64 nowUtcInMillis);
    bool renameRoom(qint64 roomId, const QString &name, qint64 nowUtcInMillis);
    bool setRoomProperties(qint64 roomId, const RoomProperties &properties, qint64 nowUtcInMillis);
    // With its memberships, text messages, attachments and picture (not the files).
    bool deleteRoom(qint64 roomId);
    // The null relation when the user is not a member.
    UserToRoomRelation findRelation(qint64 userId, qint64 roomId);
    // The moderator flag goes with the properties.
    bool setRelationProperties(qint64 userId, qint64 roomId, const UserToRoomRelationProperties &properties);
    bool removeMembership(qint64 userId, qint64 roomId);
    // The user's newest top-level message in the room; a null message when there is none.
    TextMessage lastTopLevelTextMessageOf(qint64 userId, qint64 roomId);
    // Makes the new user a member of every group chat that takes new users
    // automatically; the ids of those rooms.
    FlatSet<qint64> joinAutoAddRooms(qint64 userId);
    // The attachments of the room, for removing their files.
    FlatSet<qint64> attachmentIdsOfRoom(qint64 roomId);
    // The top-level messages of the room created within [from, to], with their comments.
    FlatSet<qint64> topLevelTextMessageIdsCreatedIn(qint64 roomId, qint64 fromUtcInMillis, qint64 toUtcInMillis);
    // Deletes the messages and their comments, the attachments with them; the number of
    // messages deleted, -1 on failure.
    qint64 deleteTextMessagesWithComments(qint64 roomId, const FlatSet<qint64> &topLevelTextMessageIds);

    QString lastErrorText() const;

private:
    class Statement;

    bool exec(const char *sql);
    bool createSchema();
    bool beginTransactionOrSavepoint();
    void rollbackTransactionOrSavepoint();
    bool commitTransactionOrSavepoint();
    void openTurnTransaction();
    bool watchRoomChanges();
    EntityIdToLastModifiedMap idToLastModifiedMap(const char *sql, qint64 roomId, const EntityIdRange &range);
    QByteArray picturesChecksum(const char *sql, const FlatSet<qint64> &ids);

    sqlite3 *m_db = nullptr;
    QString m_filePath;
    std::unique_ptr<SqlStatementCache> m_statements;
    SummaryChecksumCache m_summaryChecksums;
    bool m_writesPerTurn = false;
    std::function<void()> m_scheduleCommit;
    // Nesting of transaction() inside an open transaction, as savepoints.
    int m_savepointDepth = 0;
    bool m_ownsTransaction = false;
};

} // namespace ombrix_server_impl
