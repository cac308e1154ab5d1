/*
 * Wraps a libopus encoder in C-style functions that share one heap-allocated instance, which holds
 * the OpusEncoder and its channel count. WebRtcOpus_EncoderCreate makes the instance, the setters
 * and WebRtcOpus_Encode work on it, and WebRtcOpus_EncoderFree ends it, after which the pointer
 * must not be used. The setters go through one macro that handles a null instance and narrows the
 * libopus code to int16_t.
 */
#include "impl/WebRtcOpus.h"

#include <opus/opus.h>

#include <climits>

struct WebRtcOpusEncInst
{
    OpusEncoder *encoder = nullptr;
    size_t channels = 0;
};

namespace {

int16_t result(int opusResult)
{
    return opusResult == OPUS_OK ? 0 : int16_t(opusResult < SHRT_MIN ? SHRT_MIN : opusResult);
}

} // namespace

int16_t WebRtcOpus_EncoderCreate(WebRtcOpusEncInst **instance, size_t channels, int32_t application, int sampleRate)
{
    // The sample rate is left to libopus, which takes 8000, 12000, 16000, 24000 or 48000 Hz and
    // reports anything else through error.
    if (!instance || channels < 1 || channels > 2 || (application != 0 && application != 1))
        return -1;
    int error = OPUS_OK;
    OpusEncoder *encoder = opus_encoder_create(sampleRate, int(channels),
                                               application == 0 ? OPUS_APPLICATION_VOIP : OPUS_APPLICATION_AUDIO,
                                               &error);
    if (!encoder || error != OPUS_OK)
        return -1;
    *instance = new WebRtcOpusEncInst{encoder, channels};
    return 0;
}

int16_t WebRtcOpus_EncoderFree(WebRtcOpusEncInst *instance)
{
    if (!instance)
        return -1;
    opus_encoder_destroy(instance->encoder);
    delete instance;
    return 0;
}

int WebRtcOpus_Encode(WebRtcOpusEncInst *instance, const int16_t *audio, size_t samplesPerChannel, size_t maxBytes,
                      uint8_t *encoded)
{
    if (!instance || !audio || !encoded || samplesPerChannel > INT_MAX || maxBytes > INT_MAX)
        return -1;
    // The size counts samples per channel, so 20 ms of stereo at 48 kHz passes 960 while audio
    // holds 1920 interleaved values.
    return opus_encode(instance->encoder, audio, int(samplesPerChannel), encoded, opus_int32(maxBytes));
}

// Needs a parameter named instance in scope. Each OPUS_SET_ request expands to two arguments, the
// request number and the value, so it has to be expanded inside the opus_encoder_ctl call.
#define OMBRIX_OPUS_SET(request, value) instance ? result(opus_encoder_ctl(instance->encoder, request(value))) : int16_t(-1)

int16_t WebRtcOpus_SetBitRate(WebRtcOpusEncInst *instance, int32_t rate)
{
    return OMBRIX_OPUS_SET(OPUS_SET_BITRATE, rate);
}

int16_t WebRtcOpus_SetMaxPlaybackRate(WebRtcOpusEncInst *instance, int32_t frequencyHz)
{
    // Each limit is the sample rate that just carries the band, so 16000 gives wideband, 22050
    // superwideband and 44100 stays at fullband.
    int32_t bandwidth = OPUS_BANDWIDTH_FULLBAND;
    if (frequencyHz <= 8000)
        bandwidth = OPUS_BANDWIDTH_NARROWBAND;
    else if (frequencyHz <= 12000)
        bandwidth = OPUS_BANDWIDTH_MEDIUMBAND;
    else if (frequencyHz <= 16000)
        bandwidth = OPUS_BANDWIDTH_WIDEBAND;
    else if (frequencyHz <= 24000)
        bandwidth = OPUS_BANDWIDTH_SUPERWIDEBAND;
    return OMBRIX_OPUS_SET(OPUS_SET_MAX_BANDWIDTH, bandwidth);
}

int16_t WebRtcOpus_SetPacketLossRate(WebRtcOpusEncInst *instance, int32_t lossRate)
{
    return OMBRIX_OPUS_SET(OPUS_SET_PACKET_LOSS_PERC, lossRate);
}

int16_t WebRtcOpus_SetComplexity(WebRtcOpusEncInst *instance, int32_t complexity)
{
    return OMBRIX_OPUS_SET(OPUS_SET_COMPLEXITY, complexity);
}

int16_t WebRtcOpus_EnableFec(WebRtcOpusEncInst *instance)
{
    return OMBRIX_OPUS_SET(OPUS_SET_INBAND_FEC, 1);
}

int16_t WebRtcOpus_EnableDtx(WebRtcOpusEncInst *instance)
{
    return OMBRIX_OPUS_SET(OPUS_SET_DTX, 1);
}

int16_t WebRtcOpus_DisableDtx(WebRtcOpusEncInst *instance)
{
    return OMBRIX_OPUS_SET(OPUS_SET_DTX, 0);
}

int16_t WebRtcOpus_DisableCbr(WebRtcOpusEncInst *instance)
{
    return OMBRIX_OPUS_SET(OPUS_SET_VBR, 1);
}

int16_t WebRtcOpus_SetBandwidth(WebRtcOpusEncInst *instance, int32_t bandwidth)
{
    return OMBRIX_OPUS_SET(OPUS_SET_BANDWIDTH, bandwidth);
}

int16_t WebRtcOpus_SetForceChannels(WebRtcOpusEncInst *instance, size_t channels)
{
    return OMBRIX_OPUS_SET(OPUS_SET_FORCE_CHANNELS, channels == 0 ? OPUS_AUTO : opus_int32(channels));
}

int16_t WebRtcOpus_GetInDtx(WebRtcOpusEncInst *instance)
{
    if (!instance)
        return -1;
    opus_int32 inDtx = 0;
    if (opus_encoder_ctl(instance->encoder, OPUS_GET_IN_DTX(&inDtx)) != OPUS_OK)
        return -1;
    return inDtx ? 1 : 0;
}

int32_t WebRtcOpus_GetSetting(WebRtcOpusEncInst *instance, int request)
{
    if (!instance)
        return -1;
    // The pointer goes through a variadic call, so request must be a getter that writes a 32-bit
    // integer.
    opus_int32 value = 0;
    if (opus_encoder_ctl(instance->encoder, request, &value) != OPUS_OK)
        return -1;
    return value;
}

#undef OMBRIX_OPUS_SET
