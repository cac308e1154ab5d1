#pragma once

#include "AudioFrame.h"
#include "misc/MediaDeviceInfo.h"

#include <QThread>

class AudioInput;

// Runs a microphone on a thread of its own and reports the level (0 to 1) of every
// captured 10 ms frame while started.
class AudioInputTester : public QThread
{
    Q_OBJECT

public:
    AudioInputTester(const MediaDeviceInfo &device, QObject *parent);
    // Ends the thread (waiting up to 2 s before it complains); the input goes with it.
    ~AudioInputTester() override;

    void start();
    void stop();
    void setVolume(double volume);

signals:
    void signalLevelChanged(double level);

private slots:
    void onAudioFrameReady(const av_media_kit::AudioFrame &audioFrame);

protected:
    void run() override;

private:
    AudioInput *m_input;
};
