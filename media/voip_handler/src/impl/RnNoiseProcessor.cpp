/*
 * Wraps one libspeexdsp preprocessor state, which the constructor creates, process() runs over
 * each block and the destructor frees. If the state can't be created, the object can still be
 * called and process() leaves the audio as it is.
 */
#include "impl/RnNoiseProcessor.h"

#include <speex/speex_preprocess.h>

#include <QDebug>

using av_media_kit::AudioFrameFormat;

namespace voip_handler_impl {

RnNoiseProcessor::RnNoiseProcessor()
    : m_state(speex_preprocess_state_init(FrameSize, 48000))
{
    if (!m_state) {
        qWarning() << "Failed to create the denoiser state";
        return;
    }
    // Gain control, voice detection and dereverberation are off by default.
    int on = 1;
    speex_preprocess_ctl(m_state, SPEEX_PREPROCESS_SET_DENOISE, &on);
}

RnNoiseProcessor::~RnNoiseProcessor()
{
    if (m_state)
        speex_preprocess_state_destroy(m_state);
}

void RnNoiseProcessor::process(QByteArray *pcm, const AudioFrameFormat &format)
{
    if (!m_state)
        return;
    if (format != AudioFrameFormat(AudioFrameFormat::Int16, 48000, 1)) {
        QString text;
        QDebug(&text) << format;
        qWarning().noquote() << "Unsupported audio frame format: " + text;
        return;
    }
    // The size is in bytes: 480 samples of 2 bytes make 960. The library reads a whole block,
    // whatever the array holds.
    if (pcm->size() != FrameSize * 2) {
        qWarning().noquote() << "Unsupported input data size, size in bytes: " + QString::number(pcm->size());
        return;
    }
    // data() detaches a shared QByteArray, so copies held elsewhere keep the original samples.
    speex_preprocess_run(m_state, reinterpret_cast<spx_int16_t *>(pcm->data()));
}

} // namespace voip_handler_impl
