#pragma once

#include "AudioFrameFormat.h"
#include "media_frame/MediaFrame.h"

#include <QByteArray>
#include <QList>

namespace media_recorder {

// Raw audio samples: time base 1 over the sample rate and a duration of its sample count
// until changed.
class AudioFrame : public MediaFrame
{
public:
    // Buffers for that many samples per channel; throws when they cannot be made.
    AudioFrame(const av_media_kit::AudioFrameFormat &format, int samplesCountPerChannel);

    // Null, after a critical message, for an invalid format or a count below 1.
    static AudioFrame *create(const av_media_kit::AudioFrameFormat &format, int samplesCountPerChannel);
    // A copy of the samples, one array per plane (one for a packed format, one per
    // channel for a planar one); bytes past the last whole sample are dropped. Null, after
    // a critical message, on bad input.
    static AudioFrame *create(const av_media_kit::AudioFrameFormat &format, const QList<QByteArray> &planes);

    MediaFrame *clone() const override;

    av_media_kit::AudioFrameFormat audioFrameFormat() const;
    int samplesCountPerChannel() const;
    qint64 durationInMicroseconds() const;

private:
    explicit AudioFrame(AVFrame *data);
};

} // namespace media_recorder
