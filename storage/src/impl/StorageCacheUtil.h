#pragma once

#include <QByteArray>
#include <QHash>

namespace storage_cache_impl {

// The byte forms of the id-keyed tables of the cache snapshot: an ArgList of pairs
// (Int64 key, ByteArray value); in the nested form the value is the inner table's
// form. Readers replace the target only when the bytes were read to their end.
class StorageCacheUtil
{
public:
    using FlatTable = QHash<qint64, QByteArray>;
    using NestedTable = QHash<qint64, QHash<qint64, QByteArray>>;

    static QByteArray toByteArray(const FlatTable &table);
    static QByteArray toByteArray(const NestedTable &table);
    static bool fromByteArray(const QByteArray &bytes, FlatTable *table);
    static bool fromByteArray(const QByteArray &bytes, NestedTable *table);
};

} // namespace storage_cache_impl
