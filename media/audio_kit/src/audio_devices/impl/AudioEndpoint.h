#pragma once

#include "AudioFrame.h"
#include "AudioFrameFormat.h"
#include "audio_devices/AudioKitMode.h"
#include "misc/MediaDeviceInfoList.h"

#include <QEvent>
#include <QObject>

#include <atomic>

class AudioFrameSource;

namespace audio_kit_impl {

class AudioFramesResampler;
class AudioReconfigurationTimer;
class FadeInFadeOutEffect;
class PAAudioContext;
class RingBuffer;

// One capture or playback stream joined to the Qt side: the sound server's thread and
// this object's thread meet only in a lock-free ring and one pre-allocated data event.
// Any failure rebuilds the whole stream 500 ms later. The thread it lives in must run an
// event loop.
class alignas(64) AudioEndpoint : public QObject
{
    Q_OBJECT

public:
    // Captured bytes wait in the ring (input), or the ring was drained (output).
    static constexpr QEvent::Type DataEventType = QEvent::Type(1000);
    // The stream failed.
    static constexpr QEvent::Type ErrorEventType = QEvent::Type(1001);

    // An input when `source` is null; an output takes `source` as its child.
    AudioEndpoint(audio_kit::Mode mode, const MediaDeviceInfo &device, AudioFrameSource *source, QObject *parent);
    ~AudioEndpoint() override;

    void start();
    void pause();
    void setVolume(double volume);
    double volume() const { return m_volume; }
    const MediaDeviceInfo &device() const { return m_device; }
    bool isInput() const { return m_source == nullptr; }
    const av_media_kit::AudioFrameFormat &inputAudioFrameFormat() const { return m_inputAudioFrameFormat; }
    void setInputAudioFrameFormat(const av_media_kit::AudioFrameFormat &audioFrameFormat);
    qint64 outputLatencyInMilliseconds() const;

    static MediaDeviceInfoList availableAudioDevices(bool isInput);
    // The ring size for the granted maxlength: 25 ms (Voip) or 50 ms at least, 200 ms at
    // most.
    static unsigned int ringBufferCapacityInFrames(audio_kit::Mode mode, int nativeSampleRate,
                                                   unsigned int grantedFrames);

    // Handed to the stream context; run on the sound server's thread.
    static void audioPcmDataCallback(void *userData, unsigned int frameCount, void *data);
    static void audioErrorCallback(void *userData);

    bool event(QEvent *event) override;

signals:
    void audioFrameReady(const av_media_kit::AudioFrame &audioFrame);

public slots:
    void onAudioReconfigurationTimerTimeout(bool running);
    void onSystemDefaultAudioDeviceChanged(bool isInput);

private:
    void recreateAudioContext();
    void cleanup();
    bool readAudioFramesFromAudioFrameSource();
    void handleCapturedData();
    void rearmDataEvent();
    const av_media_kit::AudioFrameFormat &nativeAudioFrameFormat() const;

    audio_kit::Mode m_mode;
    MediaDeviceInfo m_device;
    AudioFrameSource *m_source;
    av_media_kit::AudioFrameFormat m_inputAudioFrameFormat;
    double m_volume = 1.0;
    PAAudioContext *m_context = nullptr;
    RingBuffer *m_ringBuffer = nullptr;
    AudioFramesResampler *m_resampler = nullptr;
    FadeInFadeOutEffect *m_fadeEffect = nullptr;
    // Numbers the streams, so that an event of a stream already gone is told apart.
    quint64 m_generation = 0;
    QEvent *m_pendingDataEvent = nullptr;
    // True while the server's thread may post the pending data event.
    alignas(64) std::atomic<bool> m_postFlag{true};
    alignas(64) AudioReconfigurationTimer *m_reconfigurationTimer = nullptr;
    // Fixed by the direction; known before any stream exists.
    int m_nativeBytesPerFrame = 0;
};

} // namespace audio_kit_impl
