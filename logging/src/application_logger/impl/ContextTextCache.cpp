/*
 * Keeps decoded texts in a table of 256 slots indexed by pointer hash; a slot is simply
 * overwritten when another text lands on it.
 */
#include "application_logger/impl/ContextTextCache.h"

#include "application_logger/impl/LogEventUtil.h"

#include <cstring>
#include <functional>

namespace application_logger_impl {

const ContextTextCache::Entry *ContextTextCache::lookUp(const char *utf8)
{
    if (!utf8)
        return nullptr;
    Entry &entry = m_entries[std::hash<const void *>()(utf8) % Size];
    if (entry.pointer == utf8 && std::strcmp(entry.bytes.constData(), utf8) == 0)
        return &entry;
    entry.pointer = utf8;
    entry.bytes = QByteArray(utf8);
    entry.text = QString::fromUtf8(entry.bytes);
    entry.shortFunctionName = LogEventUtil::shortFunctionName(entry.text);
    // The caller must copy what it needs before the next call, which may refill this slot.
    return &entry;
}

} // namespace application_logger_impl
