#pragma once

#include "AudioFrameFormat.h"
#include "audio_devices/AudioKitMode.h"
#include "misc/MediaDeviceInfoList.h"

#include <pulse/def.h>
#include <pulse/sample.h>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace audio_kit_impl {

// Called on the main loop thread with `frameCount` frames of the native format: captured
// frames to take, or a playback block to fill completely.
using Audio_pcmDataCallback = void (*)(void *userData, unsigned int frameCount, void *data);
// Called on the main loop thread when the stream fails; possibly more than once.
using Audio_errorCallback = void (*)(void *userData);

// One record or playback stream of the sound server with its own threaded main loop and
// context. Built once per (re)configuration of an endpoint: valid with a ready, corked
// stream, or invalid.
class PAAudioContext
{
public:
    PAAudioContext(audio_kit::Mode mode, const MediaDeviceInfo &device, bool isInput, void *userData,
                   Audio_pcmDataCallback pcmDataCallback, Audio_errorCallback errorCallback);
    ~PAAudioContext();
    PAAudioContext(const PAAudioContext &) = delete;
    PAAudioContext &operator=(const PAAudioContext &) = delete;

    bool isValid() const;
    // Uncork or cork without waiting for the server; false for an invalid context.
    bool start();
    bool pause();
    // The granted maxlength in frames, 0 without one.
    unsigned int audioBufferCapacityInFrames() const;
    qint64 outputLatencyInMilliseconds() const;
    const av_media_kit::AudioFrameFormat &nativeAudioFrameFormat() const { return m_nativeAudioFrameFormat; }
    // The loop whose lock keeps the callbacks from running.
    pa_threaded_mainloop *mainLoop() const { return m_mainLoop; }

    // The system-default pseudo device, then the server's devices of that direction.
    static MediaDeviceInfoList availableAudioDevices(bool isInput);

    // What a stream asks of the server.
    static pa_sample_spec sampleSpecification(bool isInput);
    static pa_buffer_attr bufferAttributes(audio_kit::Mode mode, const pa_sample_spec &sampleSpec);
    static pa_stream_flags_t streamFlags();
    // Sink and transport latency plus the duration of the granted target length.
    static qint64 outputLatencyInMilliseconds(pa_usec_t sinkUsec, pa_usec_t transportUsec, unsigned int tlengthBytes,
                                              const av_media_kit::AudioFrameFormat &nativeAudioFrameFormat);

private:
    static void stateCallback(pa_stream *stream, void *userData);
    static void pcmCallback(pa_stream *stream, size_t bytes, void *userData);
    static void corkCallback(pa_stream *stream, int success, void *userData);

    bool cork(bool paused);
    void handOverCapturedData();
    void fillPlaybackRequest(size_t bytes);
    void reportError();

    bool m_isInput;
    pa_threaded_mainloop *m_mainLoop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    av_media_kit::AudioFrameFormat m_nativeAudioFrameFormat;
    int m_bytesPerFrame;
    void *m_userData;
    Audio_pcmDataCallback m_pcmDataCallback;
    Audio_errorCallback m_errorCallback;
};

} // namespace audio_kit_impl
