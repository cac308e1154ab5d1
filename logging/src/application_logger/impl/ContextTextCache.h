#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace application_logger_impl {

// The texts of message contexts (category, file, function signature), decoded once:
// the same literal comes with every message of a call site. An entry is found by the
// pointer and used only when the bytes still match, so a reused buffer is decoded
// anew. Not thread-safe: used under the logger's lock.
class ContextTextCache
{
public:
    struct Entry
    {
        const char *pointer = nullptr;
        QByteArray bytes;
        QString text;
        QString shortFunctionName; // filled for function signatures
    };

    // The entry of `utf8`, decoded when it is new; null for a null pointer.
    const Entry *lookUp(const char *utf8);

private:
    static constexpr size_t Size = 256;
    std::array<Entry, Size> m_entries;
};

} // namespace application_logger_impl
