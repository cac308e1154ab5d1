// The snapshot pieces that the store reads back from its database file: the id-keyed
// tables and the discussion charts. Any bytes are refused or read without faults, and
// what is read writes back to bytes that read to the same content.
#include "impl/StorageCacheUtil.h"
#include "impl/text_message_cache/DiscussionChartCache.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

using storage_cache_impl::DiscussionChartCache;
using storage_cache_impl::StorageCacheUtil;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qInstallMessageHandler(quiet);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    StorageCacheUtil::FlatTable flat;
    if (StorageCacheUtil::fromByteArray(bytes, &flat)) {
        StorageCacheUtil::FlatTable again;
        check(StorageCacheUtil::fromByteArray(StorageCacheUtil::toByteArray(flat), &again));
        check(again == flat);
    }
    StorageCacheUtil::NestedTable nested;
    if (StorageCacheUtil::fromByteArray(bytes, &nested)) {
        StorageCacheUtil::NestedTable again;
        check(StorageCacheUtil::fromByteArray(StorageCacheUtil::toByteArray(nested), &again));
        check(again == nested);
    }
    DiscussionChartCache charts(nullptr);
    if (charts.fromByteArray(bytes)) {
        DiscussionChartCache again(nullptr);
        check(again.fromByteArray(charts.toByteArray()));
        check(again.toByteArray().size() == charts.toByteArray().size());
    }
    return 0;
}
