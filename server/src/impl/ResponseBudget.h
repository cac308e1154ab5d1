#pragma once

#include "Attachment.h"
#include "ServerOptions.h"
#include "TextMessage.h"

#include <QStringView>

namespace ombrix_server_impl {

// How much of a list a response carries: the entities' encodings together stay within
// ServerOptions::ResponseByteBudget, about half a frame, whatever a client asks for.
// Sizes are upper bounds of the wire form, so the cut is never too late.
class ResponseBudget
{
public:
    static constexpr qint64 Bytes = ombrix_server::ServerOptions::ResponseByteBudget;
    // One page (two ids and a SHA-1) and one id-to-last-modified entry on the wire.
    static constexpr qint64 EncodedPageSize = 64;
    static constexpr qint64 EncodedIdToLastModifiedSize = 16;

    ResponseBudget() = delete;

    // How many of count entities of eachSize bytes fit.
    static qsizetype fittingCount(qsizetype count, qint64 eachSize);
    // How many entities from the front of the set fit.
    template<typename Set, typename SizeOf>
    static qsizetype fittingPrefix(const Set &set, SizeOf sizeOf)
    {
        qint64 total = 0;
        qsizetype count = 0;
        for (const auto &entity : set) {
            total += sizeOf(entity);
            if (total > Bytes)
                break;
            ++count;
        }
        return count;
    }

    static qint64 encodedSize(const TextMessage &textMessage);
    static qint64 encodedSize(const Attachment &attachment);
    // Bytes of the text in UTF-8, the wire's encoding of strings.
    static qint64 utf8Length(QStringView text);
};

} // namespace ombrix_server_impl
