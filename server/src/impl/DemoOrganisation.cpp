/*
 * Fills a database with sample data from three constant tables that refer to each other by name.
 * create hashes the passwords first, then writes users, rooms with memberships and messages in
 * that order, because later steps need the ids that earlier ones returned. A failure inside the
 * transaction returns false and so undoes all of it.
 */
#include "impl/DemoOrganisation.h"

#include "impl/PasswordHasher.h"
#include "impl/ServerDatabase.h"

#include <QHash>

#include <QtConcurrent/QtConcurrentMap>

namespace ombrix_server_impl {

namespace {

struct DemoUser
{
    const char *name;
    bool isAdministrator;
};

// The order matters: userNames keeps it, and create pairs each entry with the hash at the same
// index.
const DemoUser Users[] = {
    {"admin", true},
    {"alice", false},
    {"bob", false},
    {"carol", false},
};

struct DemoRoom
{
    const char *name;
    QStringList members; // the first one moderates
};

// Each member has to be a name in Users; an unknown one would be looked up as id 0.
const DemoRoom Rooms[] = {
    {"General", {"admin", "alice", "bob", "carol"}},
    {"Design", {"alice", "bob"}},
    {"Operations", {"admin", "carol"}},
};

struct DemoMessage
{
    const char *room;
    const char *author;
    const char *text;
};

const DemoMessage Messages[] = {
    {"General", "admin", "Welcome to Ombrix! This is the demo organisation of your local server."},
    {"General", "alice", "Hi all, the new mock-ups are in the Design room."},
    {"General", "bob", "Thanks Alice, I'll have a look after lunch."},
    {"Design", "alice", "First draft of the login screen attached tomorrow."},
    {"Design", "bob", "Could we try a darker accent colour?"},
    {"Operations", "carol", "Backups ran fine last night."},
};

} // namespace

const QString DemoOrganisation::AdministratorName = QStringLiteral("admin");

QStringList DemoOrganisation::userNames()
{
    QStringList names;
    for (const DemoUser &user : Users)
        names.append(QString::fromLatin1(user.name));
    return names;
}

bool DemoOrganisation::create(ServerDatabase *database, const QString &initialPassword, int passwordHashIterations,
                              qint64 nowUtcInMillis)
{
    // Each account gets its own salt; the slow hashes run in parallel.
    QList<int> indexes;
    for (int i = 0; i < int(std::size(Users)); ++i)
        indexes.append(i);
    // Blocks until all hashes are done and keeps the order of the indexes. The index itself goes
    // unused: it only sets how many hashes are made. Hashing before the transaction keeps the slow
    // part out of it.
    const QStringList hashes = QtConcurrent::blockingMapped<QStringList>(indexes, [&](int) {
        return PasswordHasher::hash(initialPassword, passwordHashIterations);
    });
    // An empty hash counts as a failure, found before anything is written.
    if (hashes.contains(QString()))
        return false;

    return database->transaction([&] {
        QHash<QString, qint64> userIds;
        for (int i = 0; i < int(std::size(Users)); ++i) {
            const qint64 id = database->addUser(QString::fromLatin1(Users[i].name), hashes[i], Users[i].isAdministrator,
                                                nowUtcInMillis);
            if (id < 0)
                return false;
            userIds.insert(QString::fromLatin1(Users[i].name), id);
        }
        QHash<QString, qint64> roomIds;
        for (const DemoRoom &room : Rooms) {
            const qint64 roomId = database->addRoom(QString::fromLatin1(room.name), nowUtcInMillis);
            if (roomId < 0)
                return false;
            roomIds.insert(QString::fromLatin1(room.name), roomId);
            for (const QString &member : room.members) {
                if (!database->addMembership(userIds.value(member), roomId, member == room.members.first()))
                    return false;
            }
        }
        // Spaces the messages a minute apart, ending at now: with six of them the start is now
        // minus 360000 ms, the first gets now minus 300000 and the last exactly now.
        qint64 createdAt = nowUtcInMillis - qint64(std::size(Messages)) * 60000;
        for (const DemoMessage &message : Messages) {
            createdAt += 60000;
            if (database->addTextMessage(roomIds.value(QString::fromLatin1(message.room)),
                                         userIds.value(QString::fromLatin1(message.author)),
                                         QString::fromUtf8(message.text), createdAt)
                < 0)
                return false;
        }
        return true;
    });
}

} // namespace ombrix_server_impl
