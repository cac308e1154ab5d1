#pragma once

#include <QByteArray>
#include <QString>

#include "prime/FlatSet.h"

class SQLiteDatabase;

namespace storage_impl {

// SHA-1 over (id, LAST_MODIFIED_UTC_MILLIS) of the rows of a picture table whose id is
// in the set, as little-endian 64-bit pairs in ascending id.
QByteArray picturesChecksum(SQLiteDatabase *database, const QString &tableName, const QString &idColumn,
                            const FlatSet<qint64> &ids);

} // namespace storage_impl
