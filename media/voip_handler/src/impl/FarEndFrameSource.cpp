/*
 * Pulls the far-end mix from the pipeline on demand and announces each frame before handing it to
 * the caller.
 */
#include "impl/FarEndFrameSource.h"

#include "impl/AudioPipeline.h"

using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;

namespace voip_handler_impl {

FarEndFrameSource::FarEndFrameSource(AudioPipeline *audioPipeline, QObject *parent)
    : AudioFrameSource(parent)
    , m_audioPipeline(audioPipeline)
{
}

AudioFrame FarEndFrameSource::nextAudioFrame()
{
    const AudioFrame frame = m_audioPipeline->nextFarEndAudioFrame();
    emit nearEndSpeakerAudioFrameAvailable(frame);
    return frame;
}

AudioFrameFormat FarEndFrameSource::audioFrameFormat() const
{
    // Matches the two channels the pipeline asks its mixer for.
    return AudioFrameFormat(AudioFrameFormat::Int16, 48000, 2);
}

} // namespace voip_handler_impl
