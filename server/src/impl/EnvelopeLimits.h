#pragma once

#include "core/NetworkMessageType.h"

#include <QByteArray>

namespace ombrix_server_impl {

// The head of a message envelope, read without inflating or parsing anything.
struct EnvelopeHead
{
    client_server_protocol::NetworkMessageType type = client_server_protocol::NetworkMessageType::Unknown;
    bool isCompressed = false;
    // The arguments' size that a compressed envelope declares; -1 when uncompressed or
    // too short to tell.
    qint64 declaredArgsSize = -1;
};

EnvelopeHead readEnvelopeHead(const QByteArray &payload);

// The largest argument size a compressed message of the type may inflate to: twice the
// frame limit for the types that carry texts, pictures or file data, the frame limit for
// every other type.
qint64 maxInflatedArgsSize(client_server_protocol::NetworkMessageType type);

} // namespace ombrix_server_impl
