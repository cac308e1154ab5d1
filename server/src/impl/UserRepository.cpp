/*
 * Reads and changes the rows of the user table and decides whether one user may see another.
 * findUserByName gives the short Account for a login, while findUser, usersByIds and allUsers
 * build User objects through userSql and readUser, which must agree on the column order. Account
 * changes that are given the current time go through updateAndTouch, whose callbacks bind the new
 * column values from ?3 on.
 */
#include "impl/UserRepository.h"

#include "impl/SqlStatement.h"

namespace ombrix_server_impl {

namespace {

// An account switched off by the older is_active column alone counts as Suspended.
constexpr const char *AccountColumns = "SELECT id, name, password_hash, is_administrator,"
                                       " CASE WHEN is_active = 0 AND status = 0 THEN 1 ELSE status END";

// The columns by index: 0 id, 1 name, 2 password hash, 3 administrator flag, 4 status, 5
// properties, 6 created, 7 last modified. readUser goes by these numbers, and findUserByName by 0
// to 4, so a column put in the middle shifts what both read.
QByteArray userSql(const char *rest)
{
    return QByteArray(AccountColumns) + ", properties, created_utc_ms, last_modified_utc_ms FROM user " + rest;
}

User readUser(const SqlStatement &row)
{
    return User(row.int64(0), row.text(1), row.text(2), UserStatus::fromInt(int(row.int64(4))),
                row.int64(3) != 0, UserProperties::fromByteArray(row.blob(5)), row.int64(6), row.int64(7));
}

} // namespace

qint64 UserRepository::userCount()
{
    SqlStatement count(db(), "SELECT COUNT(*) FROM user");
    return count.hasRow() ? count.int64(0) : 0;
}

qint64 UserRepository::addUser(const QString &name, const QString &passwordHash, bool isAdministrator,
                               qint64 createdUtcInMillis)
{
    // ?4 stands for both times, so a new account counts as last modified when it was created.
    SqlStatement insert(db(), "INSERT INTO user (name, password_hash, is_administrator, created_utc_ms,"
                              " last_modified_utc_ms) VALUES (?1, ?2, ?3, ?4, ?4)");
    insert.bind(1, name).bind(2, passwordHash).bind(3, qint64(isAdministrator ? 1 : 0)).bind(4, createdUtcInMillis);
    return insert.runInsert();
}

qint64 UserRepository::addSelfRegisteredUser(const QString &name, const QString &passwordHash,
                                             const QString &emailAddress, qint64 createdUtcInMillis)
{
    UserProperties properties;
    if (!emailAddress.isEmpty())
        properties.setEmailAddress(emailAddress);
    SqlStatement insert(db(), "INSERT INTO user (name, password_hash, is_administrator, properties, email_address,"
                              " created_utc_ms, last_modified_utc_ms) VALUES (?1, ?2, 0, ?3, ?4, ?5, ?5)");
    // ?4 is left out here and bound below only for a given address. Unbound it stays NULL, which
    // equals no address in isEmailAddressInUse.
    insert.bind(1, name).bind(2, passwordHash).bind(3, properties.toByteArray()).bind(5, createdUtcInMillis);
    if (!emailAddress.isEmpty())
        insert.bind(4, emailAddress);
    return insert.runInsert();
}

bool UserRepository::isEmailAddressInUse(const QString &emailAddress)
{
    SqlStatement select(db(), "SELECT 1 FROM user WHERE email_address = ?1");
    select.bind(1, emailAddress);
    return select.hasRow();
}

std::optional<UserRepository::Account> UserRepository::findUserByName(const QString &name)
{
    SqlStatement select(db(), QByteArray(AccountColumns) + " FROM user WHERE name = ?1");
    select.bind(1, name);
    if (!select.hasRow())
        return std::nullopt;
    Account user;
    user.id = select.int64(0);
    user.name = select.text(1);
    user.passwordHash = select.text(2);
    user.isAdministrator = select.int64(3) != 0;
    // An account that is not Active is still returned, so the caller has to look at this flag.
    user.isActive = select.int64(4) == UserStatus::Active;
    return user;
}

bool UserRepository::setUserActive(qint64 userId, bool isActive)
{
    // No clock value is passed in, so the last-modified time moves on by one: 5000 becomes 5001.
    // Both columns are written because AccountColumns reads them together: with is_active set to 1
    // but status left at 1, the account would still be read as Suspended.
    SqlStatement update(db(), "UPDATE user SET is_active = ?2, status = ?3,"
                              " last_modified_utc_ms = last_modified_utc_ms + 1 WHERE id = ?1");
    update.bind(1, userId).bind(2, qint64(isActive ? 1 : 0))
        .bind(3, qint64(isActive ? UserStatus::Active : UserStatus::Suspended));
    return update.runOnOneRow();
}

bool UserRepository::setUserName(qint64 userId, const QString &name, qint64 nowUtcInMillis)
{
    return updateAndTouch("user", "name = ?3", userId, nowUtcInMillis,
                          [&](SqlStatement &update) { update.bind(3, name); });
}

bool UserRepository::setUserPasswordHash(qint64 userId, const QString &passwordHash, bool isForcedToChange,
                                         qint64 nowUtcInMillis)
{
    // The forced-change flag lies inside the properties, so they are read, changed and written
    // back whole. The transaction holds the read and the write together. An unknown user gives
    // false before anything is written.
    return m_connection.transaction([&] {
        const User user = findUser(userId);
        if (user.isNull())
            return false;
        UserProperties properties = user.properties();
        properties.setUserForcedToChangeItsPassword(isForcedToChange);
        return updateAndTouch("user", "password_hash = ?3, properties = ?4", userId, nowUtcInMillis,
                              [&](SqlStatement &update) { update.bind(3, passwordHash).bind(4, properties.toByteArray()); });
    });
}

bool UserRepository::setUserProperties(qint64 userId, const UserProperties &properties, qint64 nowUtcInMillis)
{
    return updateAndTouch("user", "properties = ?3", userId, nowUtcInMillis,
                          [&](SqlStatement &update) { update.bind(3, properties.toByteArray()); });
}

bool UserRepository::setUserAdministrator(qint64 userId, bool isAdministrator, qint64 nowUtcInMillis)
{
    return updateAndTouch("user", "is_administrator = ?3", userId, nowUtcInMillis,
                          [&](SqlStatement &update) { update.bind(3, qint64(isAdministrator ? 1 : 0)); });
}

bool UserRepository::setUserStatus(qint64 userId, UserStatus status, qint64 nowUtcInMillis)
{
    return updateAndTouch("user", "status = ?3, is_active = ?4", userId, nowUtcInMillis, [&](SqlStatement &update) {
        // is_active follows the status, 1 for Active and 0 for anything else, so the older column
        // does not contradict it.
        update.bind(3, qint64(status.value())).bind(4, qint64(status == UserStatus::Active ? 1 : 0));
    });
}

bool UserRepository::setWebApiAccessTokenHash(qint64 userId, const QByteArray &tokenHash)
{
    SqlStatement update(db(), "UPDATE user SET web_api_token_hash = ?2 WHERE id = ?1");
    update.bind(1, userId).bind(2, tokenHash);
    return update.runOnOneRow();
}

QByteArray UserRepository::webApiAccessTokenHash(qint64 userId)
{
    SqlStatement select(db(), "SELECT web_api_token_hash FROM user WHERE id = ?1");
    select.bind(1, userId);
    return select.hasRow() ? select.blob(0) : QByteArray();
}

User UserRepository::findUser(qint64 userId)
{
    return rowById(userSql("WHERE id = ?1"), userId, readUser);
}

UserSet UserRepository::usersByIds(const FlatSet<qint64> &userIds)
{
    // The ids go in as one JSON array, which json_each turns into rows, so one statement serves
    // sets of different sizes. An id without a user is missing from the result.
    return UserSet(rowsOfIds(userSql("WHERE id IN (SELECT value FROM json_each(?1)) ORDER BY id"), userIds, readUser));
}

UserSet UserRepository::allUsers()
{
    SqlStatement select(db(), userSql("ORDER BY id"));
    return UserSet(readRows(select, readUser));
}

bool UserRepository::canSeeUser(qint64 viewerId, qint64 userId)
{
    if (viewerId == userId)
        return !findUser(userId).isNull();
    // AND binds tighter than OR: the first branch needs an administrator as viewer and an existing
    // user, and the other two stand on their own. The last one covers authors who left the room:
    // if user 7 wrote in room 3 and then left, a member of room 3 still sees user 7.
    SqlStatement select(db(), "SELECT EXISTS (SELECT 1 FROM user WHERE id = ?1 AND is_administrator <> 0)"
                              " AND EXISTS (SELECT 1 FROM user WHERE id = ?2)"
                              " OR EXISTS (SELECT 1 FROM membership AS mine JOIN membership AS other"
                              "  ON other.room_id = mine.room_id WHERE mine.user_id = ?1 AND other.user_id = ?2)"
                              " OR EXISTS (SELECT 1 FROM text_message WHERE author_id = ?2"
                              "  AND room_id IN (SELECT room_id FROM membership WHERE user_id = ?1))");
    select.bind(1, viewerId).bind(2, userId);
    return select.hasRow() && select.int64(0) != 0;
}

} // namespace ombrix_server_impl
