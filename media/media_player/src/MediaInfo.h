#pragma once

#include "AudioFileMetadata.h"
#include "VideoFileMetadata.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace media_player {

// What a media file holds: the metadata of its video and of its audio stream, each null
// when the file has no such stream. A null description means nothing could be opened.
class MediaInfo
{
public:
    MediaInfo() = default;
    MediaInfo(const av_media_kit::VideoFileMetadata &videoMetadata,
              const av_media_kit::AudioFileMetadata &audioMetadata);

    // Opens both decoders on the file to read their metadata; may run on any thread.
    static MediaInfo createFrom(const QString &url);

    bool isNull() const { return m_isNull; }
    const av_media_kit::VideoFileMetadata &videoMetadata() const { return m_videoMetadata; }
    const av_media_kit::AudioFileMetadata &audioMetadata() const { return m_audioMetadata; }
    bool hasVideo() const { return !m_videoMetadata.m_isNull; }
    bool hasAudio() const { return !m_audioMetadata.m_isNull; }

    // The video stream's URL when there is video, else the audio stream's.
    QString url() const;
    // The longer of the two streams.
    qint64 durationInMilliseconds() const;

    // Case-insensitive, by the suffix after the last dot.
    static bool hasVideoExtension(const QString &path);
    static bool hasAudioExtension(const QString &path);

    // Lower-case container extensions without the dot.
    static QStringList videoExtensions();
    static QStringList audioExtensions();

    bool operator==(const MediaInfo &other) const;
    bool operator!=(const MediaInfo &other) const { return !(*this == other); }

private:
    bool m_isNull = true;
    av_media_kit::VideoFileMetadata m_videoMetadata;
    av_media_kit::AudioFileMetadata m_audioMetadata;
};

} // namespace media_player

Q_DECLARE_METATYPE(media_player::MediaInfo)
