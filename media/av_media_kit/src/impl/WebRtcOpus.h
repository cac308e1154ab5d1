#pragma once

#include <cstddef>
#include <cstdint>

// The small Opus wrapper layer the audio encoder is written against, over libopus.
// Every function returns 0 on success and a negative code on failure, except
// WebRtcOpus_Encode (the encoded size or a negative code) and WebRtcOpus_GetInDtx
// (1 while the encoder is in discontinuous transmission, 0 otherwise, negative on error).
struct WebRtcOpusEncInst;

int16_t WebRtcOpus_EncoderCreate(WebRtcOpusEncInst **instance, size_t channels, int32_t application,
                                 int sampleRate);
int16_t WebRtcOpus_EncoderFree(WebRtcOpusEncInst *instance);
int WebRtcOpus_Encode(WebRtcOpusEncInst *instance, const int16_t *audio, size_t samplesPerChannel,
                      size_t maxBytes, uint8_t *encoded);
int16_t WebRtcOpus_SetBitRate(WebRtcOpusEncInst *instance, int32_t rate);
int16_t WebRtcOpus_SetMaxPlaybackRate(WebRtcOpusEncInst *instance, int32_t frequencyHz);
int16_t WebRtcOpus_SetPacketLossRate(WebRtcOpusEncInst *instance, int32_t lossRate);
int16_t WebRtcOpus_SetComplexity(WebRtcOpusEncInst *instance, int32_t complexity);
int16_t WebRtcOpus_EnableFec(WebRtcOpusEncInst *instance);
int16_t WebRtcOpus_EnableDtx(WebRtcOpusEncInst *instance);
int16_t WebRtcOpus_DisableDtx(WebRtcOpusEncInst *instance);
int16_t WebRtcOpus_DisableCbr(WebRtcOpusEncInst *instance);
int16_t WebRtcOpus_SetBandwidth(WebRtcOpusEncInst *instance, int32_t bandwidth);
int16_t WebRtcOpus_SetForceChannels(WebRtcOpusEncInst *instance, size_t channels);
int16_t WebRtcOpus_GetInDtx(WebRtcOpusEncInst *instance);
// Reads back one setting for diagnostics: OPUS_GET_BITRATE_REQUEST and the like.
int32_t WebRtcOpus_GetSetting(WebRtcOpusEncInst *instance, int request);
