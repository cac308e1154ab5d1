#pragma once

#include "UdpFaultSimulatorConfig.h"
#include "VoipConfig.h"
#include "VoipIntercomSummary.h"

#include <QByteArray>
#include <QObject>

class UdpActiveObject;

// The voice engine of one profile: captures, processes and sends the microphone over the
// profile's UDP channel, and plays the mixed voices of the others. The profile's view
// context creates it; the call and intercom layer drives it. Signals arrive on the
// facade's thread.
class VoipHandler : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~VoipHandler() override = default;

    // A new handler under the parent, not running.
    static VoipHandler *createInstance(QObject *parent);

    // Starts, or restarts, the engine with these settings.
    virtual void start(UdpActiveObject *udpActiveObject, const VoipConfig &voipConfig,
                       const VoipIntercomSummary &voipIntercomSummary) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    // The setters have no effect while the engine is stopped.
    virtual void setVoipConfig(const VoipConfig &voipConfig) = 0;
    virtual void setVoipIntercomSummary(const VoipIntercomSummary &voipIntercomSummary) = 0;
    virtual void setUdpFaultSimulatorConfig(const UdpFaultSimulatorConfig &config) = 0;

signals:
    void nearEndMicrophoneSignalLevelChanged(double level);
    void nearEndSpeakerSignalLevelChanged(double level);
    void farEndMicrophoneSignalLevelChanged(qint64 userId, double level);
    // The next 100 ms of the mixed conversation: 16-bit stereo PCM at 48000 Hz.
    void nextAudioFramePcmDataAvailable(const QByteArray &pcmData);
};
