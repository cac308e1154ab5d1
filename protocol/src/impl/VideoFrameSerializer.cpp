/*
 * Packs one video frame, its coding format, timing and auxiliary data into a byte array and
 * rebuilds the frame from it.
 */
#include "serializers/VideoFrameSerializer.h"

#include "impl/EntityCodec.h"

namespace client_server_protocol_impl {

QByteArray VideoFrameSerializer::toByteArray(const OmbrixVideoFrame &frame)
{
    if (frame.isNull())
        return QByteArray();
    ArgList args;
    // Nine elements follow, in the order of the nine lambda parameters in fromByteArray. The three
    // timing values are all Int64, so swapping two of them on one side would still decode, but
    // with the wrong meaning.
    args.appendInt8(static_cast<signed char>(frame.videoCodingFormat().value()));
    args.appendByteArray(frame.encodedData());
    args.appendInt32(frame.streamIndex());
    args.appendBool(frame.isKeyFrame());
    args.appendInt64(frame.duration());
    args.appendInt64(frame.presentationTimestamp());
    args.appendInt64(frame.decompressionTimestamp());
    // The time base travels as a QSize, that is, as a pair of integers.
    args.appendSize(frame.timestampsTimeBase());
    args.appendByteArray(frame.auxiliaryData());
    return args.data();
}

bool VideoFrameSerializer::fromByteArray(const QByteArray &bytes, OmbrixVideoFrame *frame)
{
    // ReadFailure::Silent is passed as an extra argument, which the user and picture readers leave
    // out.
    return readEntity(
        bytes, frame,
        [](qint8 videoCodingFormat, const QByteArray &encodedData, int streamIndex, bool isKeyFrame, qint64 duration,
           qint64 presentationTimestamp, qint64 decompressionTimestamp, const QSize &timestampsTimeBase,
           const QByteArray &auxiliaryData) {
            return OmbrixVideoFrame(VideoCodingFormat::fromInt(videoCodingFormat), encodedData, streamIndex,
                                    isKeyFrame, duration, presentationTimestamp, decompressionTimestamp,
                                    timestampsTimeBase, auxiliaryData);
        },
        ReadFailure::Silent);
}

} // namespace client_server_protocol_impl
