/*
 * Carries one user's camera picture together with the id of its owner. It is a plain message with
 * no request id, so it is not paired with a response.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// A user's camera snapshot as JPEG bytes; empty bytes withdraw the user's snapshot.
class CameraSnapshotBroadcast : public Message<CameraSnapshotBroadcast, NetworkMessage>
{
    OMBRIX_MESSAGE(CameraSnapshotBroadcast)

public:
    CameraSnapshotBroadcast() = default;
    CameraSnapshotBroadcast(qint64 userId, const QByteArray &cameraSnapshotImageData)
        : Message(false), m_userId(userId), m_cameraSnapshotImageData(cameraSnapshotImageData)
    {
    }

    qint64 userId() const { return m_userId; }
    const QByteArray &cameraSnapshotImageData() const { return m_cameraSnapshotImageData; }

    // The label shows that the debug text gives the size of the image and not its bytes. It
    // affects the text only; the wire carries the image itself.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_cameraSnapshotImageData, ByteArray).bySize().withLabel("m_cameraSnapshotImageData.size()"))

private:
    qint64 m_userId = 0;
    QByteArray m_cameraSnapshotImageData;
};

} // namespace client_server_protocol
