/*
 * Converts screen frames on their way to and from the video codec and the network. What a plain
 * video frame has no field for, such as the dpi, capture rectangle and cursor position, travels as
 * bytes in its userData, written by toVideoFrame and read back by fromVideoFrame.
 */
#include "impl/ScreenSharingUtil.h"

#include "impl/CaptureMetadata.h"
#include "impl/EncodedScreenFrame.h"

#include <QDebug>

namespace screen_sharer_impl {

QByteArray ScreenSharingUtil::serializeEncodedScreenVideoFrame(const EncodedVideoFrame &frame)
{
    return EncodedScreenFrame::fromEncodedVideoFrame(frame).toArgs().data();
}

EncodedVideoFrame ScreenSharingUtil::deserializeEncodedScreenVideoFrame(const QByteArray &bytes)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Bad serialized encoded screen video frame:" << args.toString();
        return EncodedVideoFrame();
    }
    return EncodedScreenFrame::fromArgs(args).toEncodedVideoFrame();
}

VideoFrame ScreenSharingUtil::toVideoFrame(const ScreenCaptureFrame &frame)
{
    VideoFrame videoFrame(frame.frameNumber, frame.image);
    videoFrame.userData =
        CaptureMetadata{frame.image.devicePixelRatio(), frame.dpi, frame.captureRect, frame.cursorPos}
            .toByteArray();
    return videoFrame;
}

ScreenCaptureFrame ScreenSharingUtil::fromVideoFrame(const VideoFrame &frame)
{
    CaptureMetadata metadata;
    // Without readable metadata the frame is still usable: 96 dpi, the whole image as capture
    // rectangle and (-1, -1) as cursor position.
    if (!CaptureMetadata::read(frame.userData, &metadata))
        return ScreenCaptureFrame(frame.sequenceNumber, frame.frameImage, 96, frame.frameImage.rect(), QPoint(-1, -1));
    // The frame is const, so the pixel ratio is set on a copy of its image.
    QImage image = frame.frameImage;
    image.setDevicePixelRatio(metadata.devicePixelRatio);
    return ScreenCaptureFrame(frame.sequenceNumber, image, metadata.dpi, metadata.captureRect, metadata.cursorPos);
}

} // namespace screen_sharer_impl
