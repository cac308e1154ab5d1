// The text message part of the storage cache snapshot over arbitrary bytes: reading must
// refuse or accept without faults, and whatever is accepted must be written back in a
// form that reads again.
#include "impl/text_message_cache/TextMessageCache.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Reading the snapshot asks no data-access object, so the cache needs none.
    storage_cache_impl::TextMessageCache cache(nullptr, nullptr);
    if (!cache.fromByteArray(bytes))
        return 0;
    storage_cache_impl::TextMessageCache copy(nullptr, nullptr);
    if (!copy.fromByteArray(cache.toByteArray()))
        std::abort();
    if (copy.toByteArray().size() != cache.toByteArray().size())
        std::abort();
    return 0;
}
