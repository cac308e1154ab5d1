#include "impl/VideoFrameSerializer.h"

#include "serialization/ArgReader.h"

namespace client_server_protocol_impl {

QByteArray VideoFrameSerializer::toByteArray(const OmbrixVideoFrame &frame)
{
    if (frame.isNull())
        return QByteArray();
    ArgList args;
    args.appendInt8(static_cast<signed char>(frame.videoCodingFormat().value()));
    args.appendByteArray(frame.encodedData());
    args.appendInt32(frame.streamIndex());
    args.appendBool(frame.isKeyFrame());
    args.appendInt64(frame.duration());
    args.appendInt64(frame.presentationTimestamp());
    args.appendInt64(frame.decompressionTimestamp());
    args.appendSize(frame.timestampsTimeBase());
    args.appendByteArray(frame.auxiliaryData());
    return args.data();
}

bool VideoFrameSerializer::fromByteArray(const QByteArray &bytes, OmbrixVideoFrame *frame)
{
    if (bytes.isEmpty()) {
        *frame = OmbrixVideoFrame();
        return true;
    }
    ArgReader it(bytes);
    const signed char videoCodingFormat = it.nextInt8();
    const QByteArray encodedData = it.nextByteArray();
    const int streamIndex = it.nextInt32();
    const bool isKeyFrame = it.nextBool();
    const qint64 duration = it.nextInt64();
    const qint64 presentationTimestamp = it.nextInt64();
    const qint64 decompressionTimestamp = it.nextInt64();
    const QSize timestampsTimeBase = it.nextSize();
    const QByteArray auxiliaryData = it.nextByteArray();
    if (it.hasError())
        return false;
    *frame = OmbrixVideoFrame(VideoCodingFormat::fromInt(videoCodingFormat), encodedData, streamIndex, isKeyFrame,
                              duration, presentationTimestamp, decompressionTimestamp, timestampsTimeBase,
                              auxiliaryData);
    return true;
}

} // namespace client_server_protocol_impl
