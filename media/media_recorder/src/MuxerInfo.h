#pragma once

#include "AudioCodecInfo.h"
#include "MuxerId.h"
#include "VideoCodecInfo.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace media_recorder {

// A container as the FFmpeg in use offers it: its names, file extensions and encoders, the
// container's own default codecs first. Filled from FFmpeg at construction, not cached.
class MuxerInfo
{
public:
    MuxerInfo() = default;
    // Null when FFmpeg lacks the muxer.
    explicit MuxerInfo(MuxerId muxerId);

    bool isNull() const { return m_id.isNull(); }
    MuxerId id() const { return m_id; }
    QString name() const { return m_name; }
    QString description() const { return m_description; }
    QStringList extensions() const { return m_extensions; }
    QList<VideoCodecInfo> videoCodecs() const { return m_videoCodecs; }
    QList<AudioCodecInfo> audioCodecs() const { return m_audioCodecs; }

    bool hasAudioCodecs() const { return !isNull() && !m_audioCodecs.isEmpty(); }
    bool hasVideoCodecs() const { return !isNull() && !m_videoCodecs.isEmpty(); }
    AudioCodecInfo defaultAudioCodec() const;
    VideoCodecInfo defaultVideoCodec() const;
    AudioCodecInfo audioCodec(int codecId) const;
    VideoCodecInfo videoCodec(int codecId) const;
    bool hasAudioCodec(int codecId) const { return !audioCodec(codecId).isNull(); }
    bool hasVideoCodec(int codecId) const { return !videoCodec(codecId).isNull(); }

    static MuxerInfo defaultAudioMuxer();
    static MuxerInfo defaultVideoMuxer();
    // Every container of MuxerId::allMuxerIds that FFmpeg has.
    static QList<MuxerInfo> availableMuxers();

    QString toString() const;

private:
    MuxerId m_id;
    QString m_name;
    QString m_description;
    QStringList m_extensions;
    QList<VideoCodecInfo> m_videoCodecs;
    QList<AudioCodecInfo> m_audioCodecs;
};

} // namespace media_recorder

Q_DECLARE_METATYPE(media_recorder::MuxerInfo)
