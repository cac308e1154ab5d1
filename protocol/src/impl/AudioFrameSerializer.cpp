/*
 * Encodes audio frames in two unrelated layouts, chosen by the frame type the caller passes.
 * OmbrixAudioFrame is an ArgList of three elements, while OldOmbrixAudioFrame is a fixed binary
 * head followed directly by the encoded data. In both, empty bytes mean the null frame, and a
 * failed read returns false without logging and leaves the target alone.
 */
#include "serializers/AudioFrameSerializer.h"

#include "impl/EntityCodec.h"

#include <QtEndian>

#include <cstring>

namespace client_server_protocol_impl {

namespace {
// Seven leading bytes, then two 8-byte integers at offsets 7 and 15: 7 + 8 + 8 = 23.
constexpr qsizetype oldFrameHeadSize = 23;
} // namespace

QByteArray AudioFrameSerializer::toByteArray(const OmbrixAudioFrame &frame)
{
    if (frame.isNull())
        return QByteArray();
    ArgList args;
    args.appendByteArray(frame.encodedData());
    args.appendUInt16(frame.rtpSequenceNumber());
    args.appendUInt32(frame.rtpTimestamp());
    return args.data();
}

bool AudioFrameSerializer::fromByteArray(const QByteArray &bytes, OmbrixAudioFrame *frame)
{
    return readEntity(
        bytes, frame,
        [](const QByteArray &encodedData, quint16 rtpSequenceNumber, quint32 rtpTimestamp) {
            return OmbrixAudioFrame(encodedData, rtpSequenceNumber, rtpTimestamp);
        },
        ReadFailure::Silent);
}

QByteArray AudioFrameSerializer::toByteArray(const OldOmbrixAudioFrame &frame)
{
    if (frame.isNull())
        return QByteArray();
    const QByteArray &data = frame.encodedData();
    // The buffer starts uninitialised, so each head byte has to be written below. With 100 bytes
    // of data it is 123 bytes long.
    QByteArray bytes(oldFrameHeadSize + data.size(), Qt::Uninitialized);
    char *out = bytes.data();
    out[0] = 0x01;
    out[1] = 0x01;
    qToLittleEndian<quint16>(48000, out + 2);
    out[4] = 0x01;
    out[5] = 0x0A;
    out[6] = 0x00;
    qToLittleEndian<qint64>(frame.timestampUtcMillis(), out + 7);
    qToLittleEndian<qint64>(frame.sequenceNumber(), out + 15);
    if (!data.isEmpty())
        std::memcpy(out + oldFrameHeadSize, data.constData(), size_t(data.size()));
    return bytes;
}

bool AudioFrameSerializer::fromByteArray(const QByteArray &bytes, OldOmbrixAudioFrame *frame)
{
    if (bytes.isEmpty()) {
        *frame = OldOmbrixAudioFrame();
        return true;
    }
    // The size test comes first so that at(0) and the reads up to byte 22 stay in range. Bytes 1
    // to 6 are not compared, and exactly 23 bytes give a frame with empty data.
    if (bytes.size() < oldFrameHeadSize || bytes.at(0) != 0x01)
        return false;
    const qint64 timestampUtcMillis = qFromLittleEndian<qint64>(bytes.constData() + 7);
    const qint64 sequenceNumber = qFromLittleEndian<qint64>(bytes.constData() + 15);
    *frame = OldOmbrixAudioFrame(bytes.sliced(oldFrameHeadSize), sequenceNumber, timestampUtcMillis);
    return true;
}

} // namespace client_server_protocol_impl
