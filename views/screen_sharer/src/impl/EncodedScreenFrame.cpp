/*
 * Converts a screen frame between the encoder's form and the argument list of a message. A sender
 * goes through fromEncodedVideoFrame and toArgs, a receiver through fromArgs and
 * toEncodedVideoFrame. The capture metadata is lifted out of the user data on the first leg and
 * written back on the last.
 */
#include "impl/EncodedScreenFrame.h"

#include "impl/CaptureMetadata.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace screen_sharer_impl {

EncodedScreenFrame::EncodedScreenFrame(quint32 sequenceNumber, const QByteArray &encodedFrameData,
                                       double devicePixelRatio, int dpi, const QRect &captureRect,
                                       const QPoint &cursorPos)
    : sequenceNumber(sequenceNumber)
    , encodedFrameData(encodedFrameData)
    , devicePixelRatio(devicePixelRatio)
    , dpi(dpi)
    , captureRect(captureRect)
    , cursorPos(cursorPos)
{
}

EncodedScreenFrame EncodedScreenFrame::fromEncodedVideoFrame(const EncodedVideoFrame &frame)
{
    CaptureMetadata metadata;
    if (!CaptureMetadata::read(frame.userData, &metadata)) {
        // A 1920 by 1080 frame without metadata gets a captured area of that size at (0, 0); the
        // cursor (-1, -1) lies outside it.
        metadata = CaptureMetadata{1.0, 96, QRect(QPoint(0, 0), frame.originalFrameSize), QPoint(-1, -1)};
    }
    // The bytes hold the whole encoded frame, its user data included, not just the picture.
    return EncodedScreenFrame(frame.sequenceNumber, frame.toByteArray(), metadata.devicePixelRatio, metadata.dpi,
                              metadata.captureRect, metadata.cursorPos);
}

EncodedScreenFrame EncodedScreenFrame::fromArgs(const ArgList &args)
{
    // The reads must follow the order in toArgs; the error is checked once, after the last of
    // them.
    ArgReader reader(args);
    const quint32 sequenceNumber = reader.nextUInt32();
    const QByteArray encodedFrameData = reader.nextByteArray();
    const double devicePixelRatio = reader.nextDouble();
    const int dpi = reader.nextInt32();
    const QRect captureRect = reader.nextRect();
    const QPoint cursorPos = reader.nextPoint();
    if (reader.hasError()) {
        qCritical() << "Bad serialized EncodedScreenFrame:" << reader.errorText();
        return EncodedScreenFrame(0, QByteArray(), 1.0, 96, QRect(), QPoint(0, 0));
    }
    return EncodedScreenFrame(sequenceNumber, encodedFrameData, devicePixelRatio, dpi, captureRect, cursorPos);
}

ArgList EncodedScreenFrame::toArgs() const
{
    ArgList args;
    args.appendUInt32(sequenceNumber);
    args.appendByteArray(encodedFrameData);
    args.appendDouble(devicePixelRatio);
    args.appendInt32(dpi);
    args.appendRect(captureRect);
    args.appendPoint(cursorPos);
    return args;
}

EncodedVideoFrame EncodedScreenFrame::toEncodedVideoFrame() const
{
    EncodedVideoFrame frame = EncodedVideoFrame::fromByteArray(encodedFrameData);
    // Replaces whatever user data came with the bytes, so a decoder's side sees the values that
    // travelled beside them.
    frame.userData = CaptureMetadata{devicePixelRatio, dpi, captureRect, cursorPos}.toByteArray();
    return frame;
}

} // namespace screen_sharer_impl
