#pragma once

#include "AudioFrameFormat.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace media_recorder {

// One FFmpeg audio encoder and what it accepts, as the FFmpeg in use offers it. Empty
// lists mean any value; a null info (id 0) accepts nothing.
class AudioCodecInfo
{
public:
    using SampleFormat = av_media_kit::AudioFrameFormat::SampleFormat;

    AudioCodecInfo() = default;
    // Null when FFmpeg has no audio encoder for the id.
    explicit AudioCodecInfo(int codecId);
    // Every field given; a codec id of 0 makes a null info.
    AudioCodecInfo(int codecId, const QString &name, const QString &description,
                   const QList<SampleFormat> &sampleFormats, const QList<int> &sampleRates,
                   const QList<int> &channelCounts);

    bool isNull() const { return m_id == 0; }
    int id() const { return m_id; }
    QString name() const { return m_name; }
    QString description() const { return m_description; }
    QList<SampleFormat> supportedSampleFormats() const { return m_sampleFormats; }
    QList<int> supportedSampleRates() const { return m_sampleRates; }
    // One entry per channel layout the encoder lists, repeats kept.
    QList<int> supportedChannelCounts() const { return m_channelCounts; }

    bool isSampleFormatSupported(SampleFormat sampleFormat) const;
    bool isChannelCountSupported(int channelCount) const;
    bool isSampleRateSupported(int sampleRate) const;
    // The format to open the encoder with for audio of the requested format: the same
    // planarity first, then the narrowest format at least as wide; the nearest channel
    // count and rate, the first in the list on a tie. Invalid for a null info or an
    // invalid request.
    av_media_kit::AudioFrameFormat closestSupportedFormat(const av_media_kit::AudioFrameFormat &requested) const;

    QString toString() const;

private:
    int m_id = 0;
    QString m_name;
    QString m_description;
    QList<SampleFormat> m_sampleFormats;
    QList<int> m_sampleRates;
    QList<int> m_channelCounts;
};

} // namespace media_recorder

Q_DECLARE_METATYPE(media_recorder::AudioCodecInfo)
