#pragma once

#include "AudioFrame.h"
#include "VoipConfig.h"
#include "VoipIntercomSummary.h"
#include "UdpFaultSimulatorConfig.h"

#include <QByteArray>
#include <QObject>

#include <memory>

class UdpActiveObject;

namespace av_media_kit {
class AudioEncoder;
}

namespace client_server_protocol {
class AudioFrameEvent;
class NetworkMessage;
class OpusFrameEvent;
} // namespace client_server_protocol

namespace voip_handler_impl {

class AudioPipeline;
class AudioSet;
class FarEndNearEndAudioFramesMixer;
class UdpFaultSimulator;

// The voice engine's work on its own thread: every captured 10 ms frame is processed,
// sent (while talking and somebody listens), reported and recorded; every received
// voice packet goes into the jitter buffer of its stream; the speaker pulls the mix.
class VoipHandlerServant : public QObject
{
    Q_OBJECT

public:
    explicit VoipHandlerServant(QObject *parent = nullptr);
    ~VoipHandlerServant() override;

    AudioPipeline *audioPipeline() const { return m_audioPipeline; }
    AudioSet *audioSet() const { return m_audioSet; }
    av_media_kit::AudioEncoder *audioEncoder() const { return m_audioEncoder; }
    UdpActiveObject *udpActiveObject() const { return m_udpActiveObject; }
    const VoipConfig &voipConfig() const { return m_voipConfig; }
    const VoipIntercomSummary &voipIntercomSummary() const { return m_voipIntercomSummary; }

    // An event of the older frame form as an Opus frame event of the same sender: the
    // channel id as SSRC, RTP sequence number = old number mod 65535 and RTP timestamp
    // = 480 x old number mod 4294967295.
    static client_server_protocol::OpusFrameEvent
    opusFrameEventFrom(const client_server_protocol::AudioFrameEvent &event);

public slots:
    // Runs once, when the engine thread has started.
    void create(UdpActiveObject *udpActiveObject, const VoipConfig &voipConfig,
                const VoipIntercomSummary &voipIntercomSummary);
    void setVoipIntercomSummary(const VoipIntercomSummary &voipIntercomSummary);
    void setVoipConfig(const VoipConfig &voipConfig);
    void setUdpFaultSimulatorConfig(const UdpFaultSimulatorConfig &config);
    void onNearEndMicrophoneAudioFrameAvailable(const av_media_kit::AudioFrame &frame);
    void onNearEndSpeakerAudioFrameAvailable(const av_media_kit::AudioFrame &frame);
    void onIncomingNetworkMessage(std::shared_ptr<client_server_protocol::NetworkMessage> message);

signals:
    void nearEndMicrophoneSignalLevelChanged(double level);
    void nearEndSpeakerSignalLevelChanged(double level);
    void farEndMicrophoneSignalLevelChanged(qint64 userId, double level);
    void nextAudioFramePcmDataAvailable(const QByteArray &pcmData);

protected:
    // The encoder of the microphone stream: Opus for 16-bit mono at 48000 Hz, speech.
    virtual av_media_kit::AudioEncoder *newAudioEncoder();

private:
    void buildParts();
    void deleteParts();
    void createAudioEncoder();
    void applyStreamingOptions();
    void send(const av_media_kit::AudioFrame &frame);
    void handleOpusFrameEvent(const client_server_protocol::OpusFrameEvent &event);

    UdpActiveObject *m_udpActiveObject = nullptr;
    UdpFaultSimulator *m_udpFaultSimulator = nullptr;
    VoipConfig m_voipConfig;
    VoipIntercomSummary m_voipIntercomSummary;
    av_media_kit::AudioEncoder *m_audioEncoder = nullptr;
    qint64 m_nextOldFrameSequenceNumber = 0;
    AudioPipeline *m_audioPipeline = nullptr;
    AudioSet *m_audioSet = nullptr;
    FarEndNearEndAudioFramesMixer *m_conversationMixer = nullptr;
};

} // namespace voip_handler_impl
