/*
 * Stores, reads, deletes and checksums the pictures of users and rooms with one set of templates.
 * Each public method picks the picture type, and PictureTable supplies the table, owner column and
 * owner id for it, so both kinds run the same SQL. The templates are defined here and instantiated
 * by the public methods below.
 */
#include "impl/PictureRepository.h"

#include "impl/SqlStatement.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace ombrix_server_impl {

namespace {

// The table of each kind of picture, and the column of its owner's id.
template<typename Picture>
struct PictureTable;

// Another kind of picture needs its own specialization with these same four members, since the
// primary template is left undefined.
template<>
struct PictureTable<UserPicture>
{
    static constexpr const char *Table = "user_picture";
    static constexpr const char *OwnerColumn = "user_id";
    using Properties = UserPictureProperties;
    static qint64 ownerId(const UserPicture &picture) { return picture.userId(); }
};

template<>
struct PictureTable<RoomPicture>
{
    static constexpr const char *Table = "room_picture";
    static constexpr const char *OwnerColumn = "room_id";
    using Properties = RoomPictureProperties;
    static qint64 ownerId(const RoomPicture &picture) { return picture.roomId(); }
};

} // namespace

template<typename Picture>
Picture PictureRepository::findPicture(qint64 ownerId)
{
    using T = PictureTable<Picture>;
    // SQL can't bind table or column names, so they are joined in from the compile-time constants
    // above; the owner id is bound as a value.
    SqlStatement select(db(), QByteArray("SELECT image, created_utc_ms, last_modified_utc_ms FROM ") + T::Table
                                  + " WHERE " + T::OwnerColumn + " = ?1");
    select.bind(1, ownerId);
    // An owner without a picture yields a default-constructed one, not an error.
    if (!select.hasRow())
        return Picture();
    return Picture(ownerId, select.blob(0), typename T::Properties(), select.int64(1), select.int64(2));
}

template<typename Picture>
bool PictureRepository::setPicture(const Picture &picture)
{
    using T = PictureTable<Picture>;
    // Replacing relies on the owner column being unique in the table: the old row is removed and
    // the new one inserted, so the created time also comes from the given picture.
    SqlStatement insert(db(), QByteArray("INSERT OR REPLACE INTO ") + T::Table + " (" + T::OwnerColumn
                                  + ", image, created_utc_ms, last_modified_utc_ms) VALUES (?1, ?2, ?3, ?4)");
    insert.bind(1, T::ownerId(picture))
        .bind(2, picture.imageData())
        .bind(3, qint64(picture.createdUtcMillis()))
        .bind(4, qint64(picture.lastModifiedUtcMillis()));
    return insert.run();
}

template<typename Picture>
bool PictureRepository::deletePicture(qint64 ownerId)
{
    using T = PictureTable<Picture>;
    SqlStatement remove(db(), QByteArray("DELETE FROM ") + T::Table + " WHERE " + T::OwnerColumn + " = ?1");
    remove.bind(1, ownerId);
    return remove.run();
}

template<typename Picture>
QByteArray PictureRepository::picturesChecksum(const FlatSet<qint64> &ownerIds)
{
    using T = PictureTable<Picture>;
    // The ids go in as one JSON array, so the statement text stays the same for any number of
    // them. The ORDER BY is needed because the hash depends on row order.
    SqlStatement select(db(), QByteArray("SELECT ") + T::OwnerColumn + ", last_modified_utc_ms FROM " + T::Table
                                  + " WHERE " + T::OwnerColumn + " IN (SELECT value FROM json_each(?1)) ORDER BY "
                                  + T::OwnerColumn);
    select.bind(1, sqlIdList(ownerIds));
    QCryptographicHash hash(QCryptographicHash::Sha1);
    while (select.hasRow()) {
        // Each row adds 16 bytes: id 7 modified at 1000 gives 07 and seven zero bytes, then E8 03
        // and six zero bytes. The fixed byte order makes the result the same on every platform.
        // The image itself isn't hashed, so a new image shows only through a changed last-modified
        // time.
        for (const int column : {0, 1}) {
            char bytes[8];
            qToLittleEndian<qint64>(select.int64(column), bytes);
            hash.addData(QByteArrayView(bytes, sizeof bytes));
        }
    }
    // Without any rows this is the SHA-1 of no data, which is 20 bytes and not an empty array.
    return hash.result();
}

UserPicture PictureRepository::findUserPicture(qint64 userId)
{
    return findPicture<UserPicture>(userId);
}

bool PictureRepository::setUserPicture(const UserPicture &picture)
{
    return setPicture(picture);
}

bool PictureRepository::deleteUserPicture(qint64 userId)
{
    return deletePicture<UserPicture>(userId);
}

QByteArray PictureRepository::userPicturesChecksum(const FlatSet<qint64> &userIds)
{
    return picturesChecksum<UserPicture>(userIds);
}

RoomPicture PictureRepository::findRoomPicture(qint64 roomId)
{
    return findPicture<RoomPicture>(roomId);
}

bool PictureRepository::setRoomPicture(const RoomPicture &picture)
{
    return setPicture(picture);
}

bool PictureRepository::deleteRoomPicture(qint64 roomId)
{
    return deletePicture<RoomPicture>(roomId);
}

QByteArray PictureRepository::roomPicturesChecksum(const FlatSet<qint64> &roomIds)
{
    return picturesChecksum<RoomPicture>(roomIds);
}

} // namespace ombrix_server_impl
