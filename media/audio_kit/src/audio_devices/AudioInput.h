#pragma once

#include "AudioFrame.h"
#include "AudioFrameFormat.h"
#include "misc/MediaDeviceInfoList.h"

#include <QObject>

// A microphone: emits the captured sound as 10 ms frames of the chosen format. Lives in
// a thread that runs an event loop; delivers nothing until start().
class AudioInput : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A capture endpoint on the device (the default device follows the system setting).
    static AudioInput *createFrom(const MediaDeviceInfo &device, QObject *parent);
    // No capture of the system's own sound on this platform: always null.
    static AudioInput *createLoopbackFrom(const MediaDeviceInfo &device, QObject *parent);
    // The system-default pseudo device first, then the server's inputs. Asks the sound
    // server and waits for its answer (bounded).
    static MediaDeviceInfoList availableAudioDevices();
    static MediaDeviceInfoList availableLoopbackAudioDevices();

public slots:
    virtual const MediaDeviceInfo &device() const = 0;
    virtual qreal volume() const = 0;
    virtual const av_media_kit::AudioFrameFormat &audioFrameFormat() const = 0;
    virtual void setAudioFrameFormat(const av_media_kit::AudioFrameFormat &audioFrameFormat) = 0;
    virtual void start() = 0;
    virtual void pause() = 0;
    // The capture gain, 0 to 2.
    virtual void setVolume(qreal volume) = 0;

signals:
    void audioFrameReady(const av_media_kit::AudioFrame &audioFrame);
};
