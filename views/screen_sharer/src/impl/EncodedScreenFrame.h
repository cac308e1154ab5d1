#pragma once

#include "serialization/ArgList.h"
#include "video_stream_kit/EncodedVideoFrame.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>

namespace screen_sharer_impl {

// An encoded screen frame as it travels in a frame message: the encoded frame's bytes
// and the capture metadata (pixel ratio, DPI, captured area, cursor) beside them. The
// metadata also rides in the encoded frame's user data; on reading, the outer copy wins.
class EncodedScreenFrame
{
public:
    EncodedScreenFrame() = default;
    EncodedScreenFrame(quint32 sequenceNumber, const QByteArray &encodedFrameData, double devicePixelRatio, int dpi,
                       const QRect &captureRect, const QPoint &cursorPos);

    // The metadata from the frame's user data, or defaults (1.0, 96, the frame's size,
    // cursor (-1, -1)) when it holds none.
    static EncodedScreenFrame fromEncodedVideoFrame(const EncodedVideoFrame &frame);
    // The default frame, after a critical log line, when the elements do not read.
    static EncodedScreenFrame fromArgs(const ArgList &args);

    ArgList toArgs() const;
    // The encoded frame with this frame's metadata as user data (null when the encoded
    // bytes do not read).
    EncodedVideoFrame toEncodedVideoFrame() const;

    quint32 sequenceNumber = 0;
    QByteArray encodedFrameData;
    double devicePixelRatio = 1.0;
    int dpi = 96;
    QRect captureRect;
    QPoint cursorPos;
};

} // namespace screen_sharer_impl
