/*
 * Packs id-keyed hash tables into one byte array and unpacks them again, pair by pair. The nested
 * overloads build on the flat ones: each inner table becomes bytes first and is stored as the
 * value under its outer key. Writer and reader must handle key and value in the same order.
 */
#include "impl/StorageCacheUtil.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace storage_cache_impl {

QByteArray StorageCacheUtil::toByteArray(const FlatTable &table)
{
    // QHash has no fixed iteration order, so equal tables can give different bytes; compare the
    // tables, not their byte forms.
    ArgList args;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        args.appendInt64(it.key());
        args.appendByteArray(it.value());
    }
    return args.data();
}

QByteArray StorageCacheUtil::toByteArray(const NestedTable &table)
{
    ArgList args;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        args.appendInt64(it.key());
        args.appendByteArray(toByteArray(it.value()));
    }
    return args.data();
}

bool StorageCacheUtil::fromByteArray(const QByteArray &bytes, FlatTable *table)
{
    ArgReader reader(bytes);
    FlatTable local;
    while (reader.hasNext()) {
        const qint64 key = reader.nextInt64();
        const QByteArray value = reader.nextByteArray();
        // Checked before the insert, so that a pair cut off midway adds no entry.
        if (reader.hasError()) {
            qCritical().noquote() << reader.errorText();
            return false;
        }
        local.insert(key, value);
    }
    // Bytes that are no argument list at all fail before the first element.
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return false;
    }
    *table = local;
    return true;
}

bool StorageCacheUtil::fromByteArray(const QByteArray &bytes, NestedTable *table)
{
    ArgReader reader(bytes);
    NestedTable local;
    while (reader.hasNext()) {
        const qint64 key = reader.nextInt64();
        const QByteArray value = reader.nextByteArray();
        if (reader.hasError()) {
            qCritical().noquote() << reader.errorText();
            return false;
        }
        FlatTable inner;
        // One unreadable inner table fails the whole read; the inner call has already logged the
        // reason.
        if (!fromByteArray(value, &inner))
            return false;
        local.insert(key, inner);
    }
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return false;
    }
    *table = local;
    return true;
}

} // namespace storage_cache_impl
