#pragma once

#include "misc/MediaDeviceInfo.h"

#include <QThread>

// Plays one WAVE file once on one output device, fire and forget: each sound has a
// thread of its own, which goes away with all its objects when the sound is over. The
// calling thread must run an event loop.
class SoundEffectPlayer : public QThread
{
    Q_OBJECT

public:
    static void play(const QString &fileName, const MediaDeviceInfo &device, double volume);
    // Stops every sound still playing and deletes its player once the thread has ended.
    // On the thread that plays sounds; the application object's destruction calls it.
    static void stopAll();

    // Starts at once; deletes itself (later, on the calling thread) when done.
    SoundEffectPlayer(const QString &fileName, const MediaDeviceInfo &device, double volume);
    ~SoundEffectPlayer() override;

    // How long after its start the output is let go: the sound, then this margin.
    static constexpr int TailMilliseconds = 500;

protected:
    void run() override;

private:
    void playSound();

    QString m_fileName;
    MediaDeviceInfo m_device;
    double m_volume;
};
