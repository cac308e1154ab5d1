/*
 * Runs both directions of the voice engine. A microphone frame goes through the pipeline, then to
 * the encoder and the UDP object if someone is to hear it, and finally to the mixer as the near
 * end. A received event goes to the pipeline, while the speaker frames reported by the audio set
 * go to the mixer as the far end. create() stores the settings and builds the parts; the null
 * checks in the handlers cover the time before that and the teardown.
 */
#include "impl/VoipHandlerServant.h"

#include "AudioEncoder.h"
#include "impl/AudioPipeline.h"
#include "impl/AudioSet.h"
#include "impl/FarEndNearEndAudioFramesMixer.h"
#include "impl/UdpFaultSimulator.h"
#include "udp/UdpActiveObject.h"
#include "voip/AudioFrameEvent.h"
#include "voip/OpusFrameEvent.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

#include <QDateTime>
#include <QDebug>

using av_media_kit::AudioEncoder;
using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;
using av_media_kit::AudioPacket;
namespace csp = client_server_protocol;

namespace voip_handler_impl {

namespace {

const AudioFrameFormat MicrophoneFormat(AudioFrameFormat::Int16, 48000, 1);

// A length without a case of its own, such as 30 or 0, falls back to 10 ms.
AudioPacket::Duration packetDuration(int milliseconds)
{
    switch (milliseconds) {
    case 20:
        return AudioPacket::Duration20ms;
    case 40:
        return AudioPacket::Duration40ms;
    case 60:
        return AudioPacket::Duration60ms;
    default:
        return AudioPacket::Duration10ms;
    }
}

} // namespace

VoipHandlerServant::VoipHandlerServant(QObject *parent)
    : QObject(parent)
{
}

VoipHandlerServant::~VoipHandlerServant()
{
    deleteParts();
}

// The audio set goes first because it was given the pipeline's pointer and is the source of the
// frames. Each member is nulled before its object is deleted, so a handler reached during the
// deletion sees null and not a half-destroyed part.
void VoipHandlerServant::deleteParts()
{
    AudioSet *audioSet = m_audioSet;
    m_audioSet = nullptr;
    delete audioSet;
    AudioPipeline *audioPipeline = m_audioPipeline;
    m_audioPipeline = nullptr;
    delete audioPipeline;
    AudioEncoder *audioEncoder = m_audioEncoder;
    m_audioEncoder = nullptr;
    delete audioEncoder;
    FarEndNearEndAudioFramesMixer *conversationMixer = m_conversationMixer;
    m_conversationMixer = nullptr;
    delete conversationMixer;
}

void VoipHandlerServant::create(UdpActiveObject *udpActiveObject, const VoipConfig &voipConfig,
                                const VoipIntercomSummary &voipIntercomSummary)
{
    m_voipConfig = voipConfig;
    m_voipIntercomSummary = voipIntercomSummary;
    m_udpActiveObject = udpActiveObject;
    // Without a UDP object the engine still captures, processes and mixes; it just receives and
    // sends nothing. Setting the parent requires both objects to live on the same thread, and it
    // ties the UDP object's lifetime to the servant.
    if (m_udpActiveObject) {
        m_udpActiveObject->setParent(this);
        connect(m_udpActiveObject, &UdpActiveObject::incomingNetworkMessage, this,
                &VoipHandlerServant::onIncomingNetworkMessage);
    }
    buildParts();
    m_udpFaultSimulator = new UdpFaultSimulator(this);
}

// The mixer, pipeline and encoder are made before the audio set, since the set takes the pipeline
// in its constructor and its frames need all three.
void VoipHandlerServant::buildParts()
{
    deleteParts();
    m_conversationMixer = new FarEndNearEndAudioFramesMixer;
    connect(m_conversationMixer, &FarEndNearEndAudioFramesMixer::nextAudioFramePcmDataAvailable, this,
            &VoipHandlerServant::nextAudioFramePcmDataAvailable);
    m_audioPipeline = new AudioPipeline(m_voipConfig.m_audioProcessingOptions);
    createAudioEncoder();
    m_audioSet = new AudioSet(m_voipConfig.m_audioDevicesOptions, m_voipIntercomSummary, m_audioPipeline);
    connect(m_audioSet, &AudioSet::nearEndMicrophoneAudioFrameAvailable, this,
            &VoipHandlerServant::onNearEndMicrophoneAudioFrameAvailable);
    connect(m_audioSet, &AudioSet::nearEndSpeakerAudioFrameAvailable, this,
            &VoipHandlerServant::onNearEndSpeakerAudioFrameAvailable);
}

AudioEncoder *VoipHandlerServant::newAudioEncoder()
{
    return AudioEncoder::createImpl(MicrophoneFormat, true);
}

void VoipHandlerServant::createAudioEncoder()
{
    delete m_audioEncoder;
    m_audioEncoder = newAudioEncoder();
    // A new encoder knows nothing of the configured duration, bitrate and silence suppression, so
    // they are applied again after each replacement.
    applyStreamingOptions();
}

void VoipHandlerServant::applyStreamingOptions()
{
    if (!m_audioEncoder)
        return;
    const VoipStreamingOptions &options = m_voipConfig.m_voipStreamingOptions;
    m_audioEncoder->setTargetDuration(packetDuration(options.m_audioPacketDurationInMilliseconds));
    m_audioEncoder->setTargetBitrate(options.m_audioBitrate);
    m_audioEncoder->setDiscontiniousTransmissionEnabled(options.m_isSilenceSuppressionEnabled);
}

// Changes the existing parts in place and rebuilds none. The choice between the two packet formats
// needs no step here, because send() reads it from the stored configuration for each packet.
void VoipHandlerServant::setVoipConfig(const VoipConfig &voipConfig)
{
    m_voipConfig = voipConfig;
    applyStreamingOptions();
    if (m_audioSet)
        m_audioSet->setAudioDevicesOptions(voipConfig.m_audioDevicesOptions);
    if (m_audioPipeline)
        m_audioPipeline->setAudioProcessingOptions(voipConfig.m_audioProcessingOptions);
}

void VoipHandlerServant::setVoipIntercomSummary(const VoipIntercomSummary &voipIntercomSummary)
{
    // An unchanged summary stops here, so the audio set isn't disturbed by repeated updates.
    if (voipIntercomSummary == m_voipIntercomSummary)
        return;
    m_voipIntercomSummary = voipIntercomSummary;
    if (m_audioSet)
        m_audioSet->setVoipIntercomSummary(voipIntercomSummary);
}

void VoipHandlerServant::setUdpFaultSimulatorConfig(const UdpFaultSimulatorConfig &config)
{
    if (m_udpFaultSimulator)
        m_udpFaultSimulator->setUdpFaultSimulatorConfig(config);
}

void VoipHandlerServant::onNearEndMicrophoneAudioFrameAvailable(const AudioFrame &capturedFrame)
{
    if (!m_audioPipeline || !m_conversationMixer)
        return;
    AudioFrame frame = capturedFrame;
    // The delay is set before the frame is processed, so that this frame is handled with the
    // current output latency; without an audio set it is 0.
    m_audioPipeline->setStreamDelayMs(m_audioSet ? int(m_audioSet->outputLatencyInMilliseconds()) : 0);
    m_audioPipeline->processNearEndAudioFrame(frame);
    // This condition governs sending only. The level signal and the mixer get the processed frame
    // even when talking is off or nobody listens.
    if (m_voipIntercomSummary.isTalkingEnabled() && m_voipIntercomSummary.hasAtLeastOneFarEndListener())
        send(frame);
    emit nearEndMicrophoneSignalLevelChanged(frame.volume());
    m_conversationMixer->appendNearEndAudioFrame(frame);
}

// Encodes one processed frame and hands the resulting packet to the UDP object in the configured
// format. An invalid encoder is replaced first, so the frame at hand is already encoded by the new
// one.
void VoipHandlerServant::send(const AudioFrame &frame)
{
    if (m_audioEncoder && !m_audioEncoder->isValid()) {
        // A failed encode leaves the encoder unusable; one failure must not silence the
        // user for good.
        qWarning() << "Audio encoder is not valid, creating a new one";
        createAudioEncoder();
    }
    if (!m_audioEncoder)
        return;
    const AudioPacket packet = m_audioEncoder->encode(frame);
    // A null packet means there is nothing to send for this call, so no sequence number of the old
    // format is used up.
    if (packet.m_isNull)
        return;
    if (packet.m_audioFrameFormat.m_sampleFormat != AudioFrameFormat::Int16) {
        QString text;
        QDebug(&text) << packet.m_audioFrameFormat;
        qWarning().noquote() << "Unsupported AudioFrameFormat: " + text;
        return;
    }
    // Checked after encoding, so the encoder is fed every frame that reaches it even while there
    // is no UDP object.
    if (!m_udpActiveObject)
        return;
    // The new format carries the encoder's own RTP sequence number and timestamp. The old one has
    // a separate counter, which advances only for packets sent this way, and the wall clock in
    // milliseconds.
    if (m_voipConfig.m_voipStreamingOptions.m_isNewStreamerEnabled) {
        const OmbrixAudioFrame audioFrame(packet.m_data, packet.m_rtpSequenceNumber, packet.m_rtpTimestamp);
        emit m_udpActiveObject->sendTransmitOpusFrameCommand(csp::TransmitOpusFrameCommand(-1, audioFrame));
    } else {
        const OldOmbrixAudioFrame audioFrame(packet.m_data, m_nextOldFrameSequenceNumber++,
                                             QDateTime::currentMSecsSinceEpoch());
        emit m_udpActiveObject->sendTransmitAudioFrameCommand(csp::TransmitAudioFrameCommand(audioFrame));
    }
}

void VoipHandlerServant::onNearEndSpeakerAudioFrameAvailable(const AudioFrame &frame)
{
    emit nearEndSpeakerSignalLevelChanged(frame.volume());
    if (m_conversationMixer)
        m_conversationMixer->appendFarEndAudioFrame(frame);
}

void VoipHandlerServant::onIncomingNetworkMessage(std::shared_ptr<csp::NetworkMessage> message)
{
    if (!message)
        return;
    // The simulated loss comes before the type is looked at, so it can drop a message of any type.
    if (m_udpFaultSimulator && m_udpFaultSimulator->isEnabled() && m_udpFaultSimulator->ignoreUdpPacket())
        return;
    switch (message->type().value()) {
    // The casts below are unchecked and rely on type() naming the real class of the message. Both
    // audio events end in the same handler; other types are ignored.
    case csp::NetworkMessageType::OpusFrameEvent:
        handleOpusFrameEvent(static_cast<const csp::OpusFrameEvent &>(*message));
        break;
    case csp::NetworkMessageType::AudioFrameEvent:
        handleOpusFrameEvent(opusFrameEventFrom(static_cast<const csp::AudioFrameEvent &>(*message)));
        break;
    default:
        break;
    }
}

// Gives an old event the numbering of the new one, so the pipeline handles a single kind. Both
// values derive from the old sequence number alone: number 3 gives sequence number 3 and timestamp
// 1440.
csp::OpusFrameEvent VoipHandlerServant::opusFrameEventFrom(const csp::AudioFrameEvent &event)
{
    constexpr qint64 SequenceModulus = 65535;
    constexpr qint64 TimestampModulus = 4294967295LL;
    const qint64 old = event.audioFrame().sequenceNumber();
    // In C++ the remainder of a negative number is negative or zero, so the modulus is added and
    // the remainder taken again: -1 gives -1, then 65534.
    const auto sequenceNumber = quint16(((old % SequenceModulus) + SequenceModulus) % SequenceModulus);
    // (480 x old) mod 4294967295, without overflowing 64 bits.
    const qint64 product = ((old % TimestampModulus) + TimestampModulus) % TimestampModulus * 480;
    const auto timestamp = quint32(product % TimestampModulus);
    return csp::OpusFrameEvent(event.senderUserId(), event.audioChannelId(),
                               OmbrixAudioFrame(event.audioFrame().encodedData(), sequenceNumber, timestamp));
}

// The level stays 0.0 unless the pipeline writes to it, and it is reported for each event under
// the sender's id.
void VoipHandlerServant::handleOpusFrameEvent(const csp::OpusFrameEvent &event)
{
    if (!m_audioPipeline)
        return;
    double level = 0.0;
    m_audioPipeline->processFarEndAudioFrameEvent(event, &level);
    emit farEndMicrophoneSignalLevelChanged(event.senderUserId(), level);
}

} // namespace voip_handler_impl
