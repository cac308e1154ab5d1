#pragma once

#include "AudioFrame.h"

#include <QList>

namespace voip_handler_impl {

class AudioUtils
{
public:
    AudioUtils() = delete;

    // A mono Int16 frame as stereo (each sample twice), a stereo frame as it is; null for
    // a null frame and, with a warning, for more than two channels.
    static av_media_kit::AudioFrame monoToStereo(const av_media_kit::AudioFrame &frame);
    // One frame unchanged; otherwise 10 ms of `format` in which each 16-bit sample is the
    // sum of the frames' samples at that position times 0.95 / count, rounded half away
    // from zero and clamped. A frame shorter than 10 ms counts as zeros where it ends; an
    // empty list gives silence.
    static av_media_kit::AudioFrame mix(const QList<av_media_kit::AudioFrame> &frames,
                                        const av_media_kit::AudioFrameFormat &format);
    // The name of an audio processing module error code.
    static const char *webrtcAudioProcessingErrorToString(int error);
};

} // namespace voip_handler_impl
