#pragma once

#include "AudioFrameFormat.h"

#include <QString>

namespace av_media_kit {

// What a file decoder reports about an audio stream.
class AudioFileMetadata
{
public:
    AudioFileMetadata() = default;
    AudioFileMetadata(const QString &url, const QString &formatName, const AudioFrameFormat &audioFrameFormat,
                      double timebase, qint64 durationMs);

    // The time base compares exactly, so a NaN never compares equal.
    bool operator==(const AudioFileMetadata &other) const;
    bool operator!=(const AudioFileMetadata &other) const { return !(*this == other); }

    bool m_isNull = true;
    QString m_url;
    QString m_formatName;
    AudioFrameFormat m_audioFrameFormat;
    double m_timebase = 0;
    qint64 m_durationMs = 0;
};

} // namespace av_media_kit
