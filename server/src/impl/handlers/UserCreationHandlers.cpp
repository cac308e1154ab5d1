/*
 * Creates accounts, singly or as an import, and adds existing users to group chats. Creation and
 * import run in two stages: the first checks the sender and the input on the server's thread and
 * refuses early, then the passwords are hashed on a worker thread, and the second stage, back on
 * the server's thread, stores everything in one database transaction. Since other requests can be
 * handled between the stages, the second takes nothing from the first for granted and can still
 * refuse. Success is answered first and announced to other users afterwards. Adding to group chats
 * needs no hashing, so it runs in one go and judges each room separately.
 */
#include "impl/handlers/UserCreationHandlers.h"

#include "DataSyncRequiredEvent.h"
#include "impl/ClientConnection.h"
#include "impl/LogText.h"
#include "impl/PasswordHasher.h"
#include "impl/ServerCore.h"
#include "impl/handlers/HandlerUtil.h"
#include "impl/handlers/OffThreadWork.h"
#include "impl/handlers/RoomRules.h"
#include "input_validators/PasswordInputValidator.h"
#include "input_validators/UserNameInputValidator.h"
#include "user/create/CreateUserRequest.h"
#include "user/create/CreateUserResponse.h"
#include "user/import_users/ImportUsersRequest.h"
#include "user/import_users/ImportUsersResponse.h"
#include "user_to_room_relation/AddUserToPublicRoomsRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomsResponse.h"

#include <QDebug>
#include <QPointer>
#include <QSet>

#include <functional>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

const QString AdminRightsRequired = QStringLiteral("Admin rights required");

// Why the name cannot be a new account's, or an empty string.
QString nameRefusal(ServerDatabase &database, const QString &userName)
{
    // The format is checked first, so a malformed name never reaches the database lookup.
    const InputValidationResult validation = UserNameInputValidator().validate(userName);
    if (!validation.isValid())
        return QStringLiteral("Invalid username: %1").arg(validation.message());
    if (database.findUserByName(userName))
        return QStringLiteral("The username is already taken.");
    return QString();
}

// Returns the reason for a refusal or an empty string, like nameRefusal, so callers can chain the
// two. The validator's own message is replaced by one fixed text.
QString passwordRefusal(const QString &password)
{
    if (!PasswordInputValidator(PasswordInputValidator::NewPassword).validate(password).isValid())
        return QStringLiteral("The password must be 1 to 128 printable ASCII characters without blanks.");
    return QString();
}

// The logged-in active administrators see every user; the members of the rooms the new
// users joined see them as well.
void announceNewUsers(ServerCore &core, const FlatSet<qint64> &joinedRoomIds)
{
    // A set, so an administrator who is also a member of a joined room is listed once.
    FlatSet<qint64> receivers;
    for (const qint64 loggedInId : core.loggedInUserIds()) {
        const User user = core.database().findUser(loggedInId);
        if (isActiveAdmin(user))
            receivers.insert(loggedInId);
    }
    for (const qint64 roomId : joinedRoomIds) {
        // The memberships have just changed in the database, so what the core remembers of this
        // room is dropped before anyone is told to synchronise.
        core.forgetRoomMembers(roomId);
        for (const qint64 memberId : core.database().roomMemberIds(roomId))
            receivers.insert(memberId);
    }
    core.sendToUsers(receivers, csp::DataSyncRequiredEvent(false));
}

// Hashes the passwords on a worker thread and hands the hashes, in order, to done on the
// server's thread while the connection still exists. An empty hash means OpenSSL failed.
void hashAllThen(HandlerContext &context, const QStringList &passwords,
                 std::function<void(ServerCore &, ClientConnection &, const QStringList &)> done)
{
    // Read here and captured by value, so the worker's function touches neither the context nor
    // the core.
    const int iterations = context.core.options().passwordHashIterations;
    runOffThreadThen(
        context,
        [passwords, iterations] {
            QStringList hashes;
            hashes.reserve(passwords.size());
            // Going through the list in order keeps hash i belonging to password i, which the
            // import relies on.
            for (const QString &password : passwords)
                hashes.append(PasswordHasher::hash(password, iterations));
            return hashes;
        },
        std::move(done));
}

// Takes the connection and the id instead of the context, because it is also called after the
// hashing, when only the connection is handed back. The null User fills the response's place for
// the account.
void refuseCreate(ClientConnection &connection, int requestId, const QString &reason)
{
    qInfo().noquote() << "Connection" << connection.name() << "sent CreateUserRequest refused:" << reason;
    connection.send(csp::CreateUserResponse(requestId, csp::ResponseError(reason), User()));
}

void refuseImport(ClientConnection &connection, int requestId, const QString &reason)
{
    qInfo().noquote() << "Connection" << connection.name() << "sent ImportUsersRequest refused:" << reason;
    connection.send(csp::ImportUsersResponse(requestId, csp::ResponseError(reason)));
}

// Why the record cannot be imported, or an empty string. Names already seen in the file
// (in lower case) are in seenNames.
QString recordRefusal(ServerDatabase &database, const UserToImport &record, QSet<QString> *seenNames)
{
    if (record.isNull())
        return QStringLiteral("The record is empty.");
    // Checks the name against stored accounts; the set below catches clashes inside the import
    // itself, which the database cannot know yet.
    QString refusal = nameRefusal(database, record.userName());
    if (!refusal.isEmpty())
        return refusal;
    // Names that differ only in case count as the same: after "Anna", a later record "anna" is
    // refused.
    const QString folded = record.userName().toLower();
    if (seenNames->contains(folded))
        return QStringLiteral("The username occurs twice in the file.");
    seenNames->insert(folded);
    refusal = passwordRefusal(record.password());
    if (!refusal.isEmpty())
        return refusal;
    const UserStatus::Value status = record.userStatus().value();
    // The status comes from the client, so a number outside these three is refused before anything
    // is stored.
    if (status != UserStatus::Active && status != UserStatus::Suspended && status != UserStatus::DeletionInProgress)
        return QStringLiteral("Unknown status %1.").arg(int(status));
    // Pointers let one loop check both sets without copying them. The limit applies to each set on
    // its own, not to their sum.
    for (const FlatSet<qint64> *rooms : {&record.regularInRooms(), &record.moderatorInRooms()}) {
        if (rooms->size() > MaxIdsPerRequest)
            return QStringLiteral("Too many rooms.");
        for (const qint64 roomId : *rooms) {
            const Room room = database.findRoom(roomId);
            if (room.isNull())
                return QStringLiteral("No room %1.").arg(roomId);
            if (room.roomType() != RoomType::Public)
                return QStringLiteral("Room %1 is no group chat.").arg(roomId);
        }
    }
    return QString();
}

} // namespace

void handleCreateUser(HandlerContext &context, const csp::CreateUserRequest &request)
{
    const int requestId = request.requestId();
    if (!isSenderActiveAdmin(context)) {
        refuseCreate(context.connection, requestId, AdminRightsRequired);
        return;
    }
    ServerDatabase &database = context.core.database();
    QString refusal = nameRefusal(database, request.userName());
    // Only the first reason found is reported; the password is not looked at when the name is
    // already refused.
    if (refusal.isEmpty())
        refusal = passwordRefusal(request.password());
    if (!refusal.isEmpty()) {
        refuseCreate(context.connection, requestId, refusal);
        return;
    }
    const QString userName = request.userName();
    UserProperties properties = request.userProperties();
    // Only the directory server's synchronisation creates such accounts.
    properties.setUserFromDirectoryServer(false);
    // The callback runs later, so it captures copies of what it needs and receives the core and
    // the connection as arguments, instead of holding on to the request or the context.
    hashAllThen(context, {request.password()},
                [requestId, userName, properties](ServerCore &core, ClientConnection &connection,
                                                  const QStringList &hashes) {
        ServerDatabase &database = core.database();
        // Declared outside the transaction because its function fills them and the response and
        // the announcement read them afterwards.
        qint64 userId = -1;
        FlatSet<qint64> joinedRoomIds;
        // value(0) gives an empty string for an empty list, so a missing hash and a failed one
        // both end here without a transaction being opened.
        const bool stored = !hashes.value(0).isEmpty() && database.transaction([&] {
            // The false makes the account an ordinary one; only an import can pass on an
            // administrator flag.
            userId = database.addUser(userName, hashes.value(0), false, core.nowUtcInMillis());
            if (userId < 0 || !database.setUserProperties(userId, properties, core.nowUtcInMillis()))
                return false;
            joinedRoomIds = database.joinAutoAddRooms(userId);
            return true;
        });
        if (!stored) {
            // The name may have been taken while the password was hashed.
            refuseCreate(connection, requestId,
                         database.findUserByName(userName) ? QStringLiteral("The username is already taken.")
                                                           : QStringLiteral("The user could not be stored."));
            return;
        }
        qInfo().noquote() << "User" << userId << quotedForLog(userName) << "created by connection" << connection.name();
        connection.send(csp::CreateUserResponse(requestId, csp::ResponseError(),
                                                withoutPasswordHash(database.findUser(userId))));
        announceNewUsers(core, joinedRoomIds);
    });
}

void handleImportUsers(HandlerContext &context, const csp::ImportUsersRequest &request)
{
    const int requestId = request.requestId();
    if (!isSenderActiveAdmin(context)) {
        refuseImport(context.connection, requestId, AdminRightsRequired);
        return;
    }
    const QList<UserToImport> records = request.usersToImport();
    if (records.isEmpty()) {
        refuseImport(context.connection, requestId, QStringLiteral("There are no users to import."));
        return;
    }
    if (records.size() > csp::ImportUsersRequest::MaxUsersToImport) {
        refuseImport(context.connection, requestId,
                     QStringLiteral("At most %1 users can be imported at once.").arg(csp::ImportUsersRequest::MaxUsersToImport));
        return;
    }
    ServerDatabase &database = context.core.database();
    QSet<QString> seenNames;
    QStringList passwords;
    // The first bad record refuses the whole import before any password is hashed. Records are
    // counted from 1 in the message, so index 0 is reported as record 1.
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QString refusal = recordRefusal(database, records.at(i), &seenNames);
        if (!refusal.isEmpty()) {
            refuseImport(context.connection, requestId,
                         QStringLiteral("User %1 (record %2): %3").arg(records.at(i).userName()).arg(i + 1).arg(refusal));
            return;
        }
        passwords.append(records.at(i).password());
    }
    hashAllThen(context, passwords, [requestId, records](ServerCore &core, ClientConnection &connection,
                                                         const QStringList &hashes) {
        ServerDatabase &database = core.database();
        FlatSet<qint64> joinedRoomIds;
        const qint64 now = core.nowUtcInMillis();
        // The sizes are compared first because hashes.at(i) below must not go past the end. Any
        // false returned inside gives up the whole import, not just the current record.
        const bool stored = hashes.size() == records.size() && database.transaction([&] {
            for (qsizetype i = 0; i < records.size(); ++i) {
                const UserToImport &record = records.at(i);
                if (hashes.at(i).isEmpty())
                    return false;
                const qint64 userId = database.addUser(record.userName(), hashes.at(i), record.isAdmin(), now);
                if (userId < 0 || !database.setUserProperties(userId, record.properties(), now))
                    return false;
                // Active needs no extra call; this relies on addUser creating accounts that are
                // already active.
                if (record.userStatus() != UserStatus::Active && !database.setUserStatus(userId, record.userStatus(), now))
                    return false;
                // Moderator rooms come first and the loop below skips them, so a room in both sets
                // gives one membership, as moderator. With moderator rooms {5} and regular rooms
                // {5, 7}, the user moderates 5 and is a regular member of 7. Unlike a single
                // creation, joinAutoAddRooms is not called here.
                for (const qint64 roomId : record.moderatorInRooms()) {
                    if (!database.addMembership(userId, roomId, true))
                        return false;
                    joinedRoomIds.insert(roomId);
                }
                for (const qint64 roomId : record.regularInRooms()) {
                    if (record.moderatorInRooms().contains(roomId))
                        continue;
                    if (!database.addMembership(userId, roomId, false))
                        return false;
                    joinedRoomIds.insert(roomId);
                }
            }
            return true;
        });
        if (!stored) {
            refuseImport(connection, requestId, QStringLiteral("The users could not be stored; none was imported."));
            return;
        }
        qInfo().noquote() << records.size() << "users imported by connection" << connection.name();
        connection.send(csp::ImportUsersResponse(requestId, csp::ResponseError()));
        announceNewUsers(core, joinedRoomIds);
    });
}

// Has no administrator check of its own: the right to add is decided room by room through
// roomAccess. Rooms that fail are skipped silently, and the request is refused only if none is
// left.
void handleAddUserToPublicRooms(HandlerContext &context, const csp::AddUserToPublicRoomsRequest &request)
{
    using Response = csp::AddUserToPublicRoomsResponse;
    ServerDatabase &database = context.core.database();
    if (database.findUser(request.userId()).isNull()) {
        refuseWithResponse<Response>(context, request, QStringLiteral("No user %1.").arg(request.userId()));
        return;
    }
    if (request.roomIds().isEmpty() || request.roomIds().size() > MaxIdsPerRequest) {
        refuseWithResponse<Response>(context, request, QStringLiteral("Give 1 to %1 rooms.").arg(MaxIdsPerRequest));
        return;
    }
    QList<qint64> addedRoomIds;
    FlatSet<qint64> receivers;
    for (const qint64 roomId : request.roomIds()) {
        const RoomAccess access = roomAccess(context, roomId);
        // A room the user already belongs to is skipped too. If rooms 3, 4 and 5 are asked for and
        // the user is already in 4, the answer lists 3 and 5.
        if (!access.isFound() || !access.isPublic() || !access.mayManage()
            || !database.findRelation(request.userId(), roomId).isNull())
            continue;
        if (!database.addMembership(request.userId(), roomId, false))
            continue;
        // Must come after the membership is stored and before roomMemberSet below, so that the
        // receivers are worked out from the new membership.
        context.core.forgetRoomMembers(roomId);
        addedRoomIds.append(roomId);
        for (const qint64 memberId : roomMemberSet(context, roomId))
            receivers.insert(memberId);
    }
    if (addedRoomIds.isEmpty()) {
        refuseWithResponse<Response>(context, request,
                                     QStringLiteral("The user could not be added to any of the group chats."));
        return;
    }
    qInfo().noquote() << "User" << me(context) << "added user" << request.userId() << "to" << addedRoomIds.size()
                      << "group chats";
    // The answer carries the rooms actually joined, which can be fewer than requested, so the
    // client should not assume its own list.
    context.reply(Response(request.requestId(), csp::ResponseError(), addedRoomIds));
    announceDataChange(context, receivers);
}

} // namespace ombrix_server_impl
