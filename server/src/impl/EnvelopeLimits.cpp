/*
 * Reads the type and declared size from the first bytes of a payload, so that a caller can compare
 * the size with maxInflatedArgsSize before inflating anything.
 */
#include "impl/EnvelopeLimits.h"

#include "ServerOptions.h"

#include <QtEndian>

#include <algorithm>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

constexpr qint64 FrameLimit = ombrix_server::ServerOptions::MaxFramePayloadLength;

// Client messages that may rightly carry much: texts, pictures, file chunks.
constexpr csp::NetworkMessageType::Value BulkTypes[] = {
    csp::NetworkMessageType::CreateTextMessageRequest,
    csp::NetworkMessageType::UpdateTextMessageRequest,
    csp::NetworkMessageType::AppendAttachmentChunkRequest,
    csp::NetworkMessageType::SetUserPictureRequest,
    csp::NetworkMessageType::SetRoomPictureRequest,
    csp::NetworkMessageType::SetAttachmentThumbnailRequest,
};

} // namespace

EnvelopeHead readEnvelopeHead(const QByteArray &payload)
{
    EnvelopeHead head;
    if (payload.size() < 2)
        return head;
    quint16 value = qFromLittleEndian<quint16>(payload.constData());
    if (value != csp::NetworkMessageType::NetworkMessageWithCompressedArgsDataMark) {
        head.type = csp::NetworkMessageType::fromInt(value);
        return head;
    }
    // Set before the length check, so a cut-off envelope still shows as compressed, with type
    // Unknown and size -1.
    head.isCompressed = true;
    if (payload.size() < 4)
        return head;
    // A compressed envelope has the mark in bytes 0 to 1, the real type in 2 to 3 and the size in
    // 4 to 7; with 6 bytes the type is read but the size stays -1.
    head.type = csp::NetworkMessageType::fromInt(qFromLittleEndian<quint16>(payload.constData() + 2));
    // qCompress's form: the inflated size as 4 big-endian bytes, then the zlib stream.
    if (payload.size() >= 8)
        head.declaredArgsSize = qFromBigEndian<quint32>(payload.constData() + 4);
    return head;
}

qint64 maxInflatedArgsSize(csp::NetworkMessageType type)
{
    // Types not listed, Unknown included, get the single limit.
    const bool isBulk = std::find(std::begin(BulkTypes), std::end(BulkTypes), type.value()) != std::end(BulkTypes);
    return isBulk ? 2 * FrameLimit : FrameLimit;
}

} // namespace ombrix_server_impl
