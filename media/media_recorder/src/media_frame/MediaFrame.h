#pragma once

#include "Rational.h"

#include <QList>

struct AVFrame;

namespace media_recorder {

// A raw frame handed to a recorder. Its data is an FFmpeg frame whose buffers are shared
// between copies and copied before any change, so a change to one copy never shows in
// another. Plane indices start at 0.
class MediaFrame
{
public:
    virtual ~MediaFrame();
    // A new frame of the same kind sharing this frame's buffers; owned by the caller.
    virtual MediaFrame *clone() const = 0;

    bool isAudioFrame() const;
    bool isVideoFrame() const;

    // Video: FFmpeg's plane count of the pixel format; audio: 1 when packed, the channel
    // count when planar.
    int planesCount() const;
    // Null for an index outside [0, planesCount()).
    const void *constPlaneData(int plane) const;
    // The same after making the buffers writable.
    void *planeData(int plane);
    // 0 for an index out of range; audio planes share one line size.
    int planeLineSize(int plane) const;
    QList<const void *> constPlanesData() const;
    QList<void *> planesData();
    QList<int> planeLineSizes() const;

    Rational timeBase() const;
    // Changes the unit and rescales the positive presentation time and duration (a
    // duration that comes out below 1 becomes 1).
    void setTimeBase(const Rational &timeBase);
    // In time-base units; FFmpeg's no-timestamp value until set.
    qint64 presentationTime() const;
    void setPresentationTime(qint64 presentationTime);
    qint64 presentationDuration() const;
    void setPresentationDuration(qint64 presentationDuration);

    // The FFmpeg frame, for the recorder's encoders.
    AVFrame *avFrame() const { return m_data; }

protected:
    // Takes the frame over; it must not be null.
    explicit MediaFrame(AVFrame *data);
    MediaFrame(const MediaFrame &) = delete;
    MediaFrame &operator=(const MediaFrame &) = delete;

    // Makes the buffers writable before a change.
    void detach();

    AVFrame *m_data;
};

} // namespace media_recorder
