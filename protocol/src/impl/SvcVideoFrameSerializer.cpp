/*
 * Converts layered video frames to and from an ArgList of varying length. Sequence number, key
 * frame flag and layer count come first, then three elements per layer, then the original size.
 * Two layers thus make 3 + 6 + 1 = 10 elements.
 */
#include "serializers/SvcVideoFrameSerializer.h"

#include "serialization/ArgReader.h"

namespace client_server_protocol_impl {

QByteArray SvcVideoFrameSerializer::toByteArray(const SvcVideoFrame &frame)
{
    if (frame.isNull())
        return QByteArray();
    ArgList args;
    args.appendInt32(frame.sequenceNumber());
    args.appendBool(frame.isKeyFrame());
    args.appendInt32(int(frame.layers().size()));
    for (const SvcVideoFrameLayer &layer : frame.layers()) {
        args.appendSize(layer.resolution());
        args.appendInt32(layer.bitrate());
        args.appendByteArray(layer.data());
    }
    args.appendSize(frame.originalSize());
    return args.data();
}

bool SvcVideoFrameSerializer::fromByteArray(const QByteArray &bytes, SvcVideoFrame *frame)
{
    if (bytes.isEmpty()) {
        *frame = SvcVideoFrame();
        return true;
    }
    ArgReader it(bytes);
    const int sequenceNumber = it.nextInt32();
    const bool isKeyFrame = it.nextBool();
    const int layerCount = it.nextInt32();
    // The count is not trusted for sizing: layers are read only while elements are there.
    QList<SvcVideoFrameLayer> layers;
    // If the count says three but two layers are present, the third pass takes the original size
    // as a resolution, then fails on the missing bitrate, which ends the loop. A count of zero or
    // less skips it.
    while (layers.size() < layerCount && !it.hasError()) {
        const QSize resolution = it.nextSize();
        const int bitrate = it.nextInt32();
        const QByteArray data = it.nextByteArray();
        if (!it.hasError())
            layers.append(SvcVideoFrameLayer(resolution, bitrate, data));
    }
    const QSize originalSize = it.nextSize();
    // Also catches a layer that broke off midway, so no frame with fewer layers than announced is
    // returned.
    if (it.hasError())
        return false;
    *frame = SvcVideoFrame(sequenceNumber, isKeyFrame, layers, originalSize);
    return true;
}

} // namespace client_server_protocol_impl
