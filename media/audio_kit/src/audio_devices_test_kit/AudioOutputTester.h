#pragma once

#include "misc/MediaDeviceInfo.h"

#include <QThread>

class AudioOutput;

// Plays a short generated test tone on a speaker, on a thread of its own, and reports the
// level (0 to 1) of every frame it plays, then 0 when the tone is over.
class AudioOutputTester : public QThread
{
    Q_OBJECT

public:
    AudioOutputTester(const MediaDeviceInfo &device, QObject *parent);
    // Ends the thread (waiting up to 2 s before it complains); the output goes with it.
    ~AudioOutputTester() override;

    void start();
    void stop();
    void setVolume(double volume);
    // Plays the tone from its start, also when one is playing.
    void playTestSound();

signals:
    void invokePlayTestSound();
    void signalLevelChanged(double level);

protected:
    void run() override;

private:
    AudioOutput *m_output;
};
