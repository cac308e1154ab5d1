/*
 * Stores user pictures in the USER_PICTURE table, one row per user, through prepared statements.
 * The constructor creates the table first. Full rows are read by fromRow, which relies on the
 * column order of CREATE TABLE because the query is SELECT *.
 */
#include "impl/UserPictureDaoImpl.h"

#include "impl/DaoImplNeeds.h"
#include "impl/PictureChecksum.h"
#include "sqlite/SQLiteStatementWrapper.h"

namespace storage_impl {

UserPictureDaoImpl::UserPictureDaoImpl(DaoImplNeeds *needs)
    : m_needs(needs)
{
    // USER_ID is the primary key as well as the reference to USER, so a user has at most one
    // picture. With foreign key enforcement on, the user's row must exist before the picture is
    // stored.
    m_needs->execSqlQuery("CREATE TABLE IF NOT EXISTS USER_PICTURE (USER_ID INTEGER PRIMARY KEY, IMAGE_DATA BLOB, "
                          "PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT "
                          "NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID))");
}

void UserPictureDaoImpl::insertOrReplaceUserPicture(const UserPicture &userPicture)
{
    // Replaces the whole row of the user, so the creation time also comes from the new picture and
    // not from the old row.
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("INSERT OR REPLACE INTO USER_PICTURE (USER_ID, IMAGE_DATA, PROPERTIES, "
                                   "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?)"));
    statement.bind(userPicture.userId())
        .bind(userPicture.imageData())
        .bind(userPicture.properties().toByteArray())
        .bind(userPicture.createdUtcMillis())
        .bind(userPicture.lastModifiedUtcMillis());
    statement.exec();
}

void UserPictureDaoImpl::deleteUserPictureByUserId(qint64 userId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("DELETE FROM USER_PICTURE WHERE USER_ID = ?"));
    statement.bind(userId);
    statement.exec();
}

UserPicture UserPictureDaoImpl::findUserPictureByUserId(qint64 userId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT * FROM USER_PICTURE WHERE USER_ID = ?"));
    statement.bind(userId);
    return statement.nextRow() ? fromRow(&statement) : UserPicture();
}

QByteArray UserPictureDaoImpl::usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds)
{
    // The shared helper gets the table and id column by name and works on the database directly
    // instead of through a statement prepared here.
    return picturesChecksum(m_needs->database(), QStringLiteral("USER_PICTURE"), QStringLiteral("USER_ID"), userIds);
}

qint64 UserPictureDaoImpl::userPictureLastModifiedUtcMillisByUserId(qint64 userId)
{
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("SELECT LAST_MODIFIED_UTC_MILLIS FROM USER_PICTURE WHERE USER_ID = ?"));
    statement.bind(userId);
    // -1 means that the user has no picture, which keeps it apart from a stored time of 0.
    return statement.nextRow() ? statement.nextInt64() : -1;
}

qint64 UserPictureDaoImpl::userPictureCount()
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT COUNT (*) FROM USER_PICTURE"));
    // COUNT yields one row even for an empty table, so the 0 after the colon is a fallback and not
    // the empty case.
    return statement.nextRow() ? statement.nextInt64() : 0;
}

UserPicture UserPictureDaoImpl::fromRow(SQLiteStatementWrapper *row)
{
    // Reads move through the columns one by one and must keep the table's order.
    const qint64 userId = row->nextInt64();
    const QByteArray imageData = row->nextByteArray();
    const UserPictureProperties properties = UserPictureProperties::fromByteArray(row->nextByteArray());
    const qint64 createdUtcMillis = row->nextInt64();
    const qint64 lastModifiedUtcMillis = row->nextInt64();
    return UserPicture(userId, imageData, properties, createdUtcMillis, lastModifiedUtcMillis);
}

} // namespace storage_impl
