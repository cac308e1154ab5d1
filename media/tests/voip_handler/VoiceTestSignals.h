#pragma once

#include "AudioEncoder.h"
#include "AudioFrame.h"
#include "AudioFrameFormat.h"
#include "testkit/LogCapture.h"

#include <QByteArray>
#include <QList>

#include <cstring>
#include <memory>

namespace voip_test {

using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;

inline const AudioFrameFormat Mono48k(AudioFrameFormat::Int16, 48000, 1);
inline const AudioFrameFormat Stereo48k(AudioFrameFormat::Int16, 48000, 2);

// 16-bit samples, every one of the given value.
inline QByteArray constantSamples(qint16 value, int count)
{
    QByteArray bytes(count * 2, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        std::memcpy(bytes.data() + i * 2, &value, 2);
    return bytes;
}

inline AudioFrame constantFrame(const AudioFrameFormat &format, qint16 value, int samplesPerChannel = 480)
{
    return AudioFrame(format, constantSamples(value, samplesPerChannel * format.m_channelCount));
}

inline qint16 sampleAt(const QByteArray &bytes, qsizetype index)
{
    qint16 value;
    std::memcpy(&value, bytes.constData() + index * 2, 2);
    return value;
}

// A line of that severity starting with the text.
inline bool hasLine(const testkit::LogCapture &log, QtMsgType type, const QString &start)
{
    for (const testkit::LogCapture::Line &line : log.lines()) {
        if (line.type == type && line.message.startsWith(start))
            return true;
    }
    return false;
}

// Opus packets of 10 ms of a tone (speech settings, as the engine sends them).
class TonePackets
{
public:
    TonePackets(double frequencyHz, double amplitude)
        : m_frequency(frequencyHz)
        , m_amplitude(amplitude)
        , m_encoder(av_media_kit::AudioEncoder::createImpl(Mono48k, true))
    {
        m_encoder->setTargetBitrate(24000);
    }

    // The next packet of the tone (never null for 10 ms packets without DTX).
    av_media_kit::AudioPacket next();

private:
    double m_frequency;
    double m_amplitude;
    std::unique_ptr<av_media_kit::AudioEncoder> m_encoder;
    qint64 m_sample = 0;
};

} // namespace voip_test
