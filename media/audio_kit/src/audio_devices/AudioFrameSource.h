#pragma once

#include "AudioFrame.h"
#include "AudioFrameFormat.h"

#include <QObject>

// What an audio output plays: the output pulls frames whenever its buffer runs low,
// on the thread the output lives in.
class AudioFrameSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    virtual bool hasAudioFrame() const = 0;
    // The next frame, or the null frame when there is none.
    virtual av_media_kit::AudioFrame nextAudioFrame() = 0;
    virtual av_media_kit::AudioFrameFormat audioFrameFormat() const = 0;
};
