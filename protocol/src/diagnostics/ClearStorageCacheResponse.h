/*
 * Answers a ClearStorageCacheRequest with two memory readings, which a receiver can subtract to
 * see what the clearing gained.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's memory use before and after the clearing, in bytes; no error element.
class ClearStorageCacheResponse : public Message<ClearStorageCacheResponse, Response>
{
    OMBRIX_MESSAGE(ClearStorageCacheResponse)

public:
    static constexpr bool kErrorOnWire = false;

    ClearStorageCacheResponse() = default;
    ClearStorageCacheResponse(int requestId, qint64 ramUseInBytesBefore, qint64 ramUseInBytesAfter)
        : Message(requestId, ResponseError())
        , m_ramUseInBytesBefore(ramUseInBytesBefore)
        , m_ramUseInBytesAfter(ramUseInBytesAfter)
    {
    }

    qint64 ramUseInBytesBefore() const { return m_ramUseInBytesBefore; }
    qint64 ramUseInBytesAfter() const { return m_ramUseInBytesAfter; }

    // Both elements are Int64 and are told apart by position alone, so swapping them here would go
    // unnoticed by the reader: 900 before and 600 after means 300 bytes freed, the other way round
    // a growth of 300.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_ramUseInBytesBefore, Int64),
        OMBRIX_FIELD(m_ramUseInBytesAfter, Int64))

private:
    qint64 m_ramUseInBytesBefore = 0;
    qint64 m_ramUseInBytesAfter = 0;
};

} // namespace client_server_protocol
