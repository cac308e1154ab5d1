#pragma once

#include "audio_devices/AudioKitMode.h"
#include "misc/MediaDeviceInfoList.h"

#include <QObject>

class AudioFrameSource;

// A speaker: plays what it pulls from its frame source. Lives in a thread that runs an
// event loop; plays nothing until start().
class AudioOutput : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The output takes `source` (not null) as its own.
    static AudioOutput *createFrom(audio_kit::Mode mode, const MediaDeviceInfo &device, AudioFrameSource *source,
                                   QObject *parent);
    // The system-default pseudo device first, then the server's outputs. Asks the sound
    // server and waits for its answer (bounded).
    static MediaDeviceInfoList availableAudioDevices();

public slots:
    virtual const MediaDeviceInfo &device() const = 0;
    virtual void start() = 0;
    virtual void pause() = 0;
    virtual qreal volume() const = 0;
    // The playback gain, 0 to 2.
    virtual void setVolume(qreal volume) = 0;
    // How long a frame pulled now takes to be heard.
    virtual qint64 outputLatencyInMilliseconds() const = 0;
};
