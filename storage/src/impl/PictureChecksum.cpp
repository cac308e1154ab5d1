/*
 * Reads id and modification time of the chosen picture rows and feeds them to one hash, sorted by
 * id so that equal rows give an equal digest. The query text varies with the ids, so its statement
 * is prepared directly on the database and not pooled. Ids without a row add nothing.
 */
#include "impl/PictureChecksum.h"

#include "impl/DaoImplNeeds.h"
#include "sqlite/SQLiteStatementWrapper.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace storage_impl {

QByteArray picturesChecksum(SQLiteDatabase *database, const QString &tableName, const QString &idColumn,
                            const FlatSet<qint64> &ids)
{
    // Only ids and fixed names go into the text.
    SQLiteStatementWrapper statement(QStringLiteral("SELECT ") + idColumn + QStringLiteral(", LAST_MODIFIED_UTC_MILLIS FROM ")
                                         + tableName + QStringLiteral(" WHERE ") + idColumn + QStringLiteral(" IN (")
                                         + DaoImplNeeds::idListText(ids) + QStringLiteral(") ORDER BY ") + idColumn
                                         + QStringLiteral(" ASC"),
                                     database);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    while (statement.nextRow()) {
        for (int i = 0; i < 2; ++i) {
            // A fixed byte order gives the same digest on every platform; each row adds 2 * 8 = 16
            // bytes.
            const qint64 value = qToLittleEndian(statement.nextInt64());
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(&value), sizeof(value)));
        }
    }
    return hash.result();
}

} // namespace storage_impl
