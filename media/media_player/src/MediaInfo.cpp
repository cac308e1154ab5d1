/*
 * Describes a media file by opening a video and an audio decoder on it and copying the metadata of
 * both. The accessors then work on these copies alone, with no further access to the file. The
 * extension lists are independent of that: they judge a path by its suffix without opening
 * anything.
 */
#include "MediaInfo.h"

#include "AudioFileDecoder.h"
#include "VideoFileDecoder.h"

#include <QDebug>
#include <QFileInfo>

#include <memory>

namespace media_player {

namespace {

// Only the last part counts: "a.b.mp4" gives "mp4". A name without a dot gives an empty string,
// which is in neither list.
QString suffixOf(const QString &path)
{
    return QFileInfo(path).suffix();
}

} // namespace

// Marks the description as not null whatever the arguments hold; the default constructor is the
// way to a null one.
MediaInfo::MediaInfo(const av_media_kit::VideoFileMetadata &videoMetadata,
                     const av_media_kit::AudioFileMetadata &audioMetadata)
    : m_isNull(false)
    , m_videoMetadata(videoMetadata)
    , m_audioMetadata(audioMetadata)
{
}

MediaInfo MediaInfo::createFrom(const QString &url)
{
    // The byte array has to outlive both calls below, which receive a pointer into it.
    const QByteArray utf8 = url.toUtf8();
    const std::unique_ptr<av_media_kit::VideoFileDecoder> video(
        av_media_kit::VideoFileDecoder::createFromUrl(utf8.constData()));
    const std::unique_ptr<av_media_kit::AudioFileDecoder> audio(
        av_media_kit::AudioFileDecoder::createFromUrl(utf8.constData()));
    // One open decoder is enough, so a file with sound only still gets a description. The result
    // is null only if both fail.
    if (!video->isOpen() && !audio->isOpen()) {
        qWarning().noquote() << "Failed to open media file: " + url;
        return MediaInfo();
    }
    // The metadata is copied into the result before the two decoders are destroyed at the end of
    // the scope.
    return MediaInfo(video->metadata(), audio->metadata());
}

QString MediaInfo::url() const
{
    if (m_isNull)
        return QString();
    return hasVideo() ? m_videoMetadata.m_url : m_audioMetadata.m_url;
}

qint64 MediaInfo::durationInMilliseconds() const
{
    if (m_isNull)
        return 0;
    // The streams may differ in length: 9000 ms of video with 9500 ms of audio gives 9500.
    return qMax(m_videoMetadata.m_durationMs, m_audioMetadata.m_durationMs);
}

bool MediaInfo::hasVideoExtension(const QString &path)
{
    return videoExtensions().contains(suffixOf(path), Qt::CaseInsensitive);
}

bool MediaInfo::hasAudioExtension(const QString &path)
{
    return audioExtensions().contains(suffixOf(path), Qt::CaseInsensitive);
}

QStringList MediaInfo::videoExtensions()
{
    // Built on the first call; later calls return implicitly shared copies. Entries must be
    // without the dot, since the suffix they are compared with has none.
    static const QStringList list = {
        "avi",  "avs",  "avs2", "avs3", "bmv", "str",  "dav", "dv",   "flv",  "h261", "h26l", "h264",
        "264",  "avc",  "hevc", "h265", "265", "ifv",  "ivr", "kux",  "lvf",  "m4v",  "mkv",  "mk3d",
        "webm", "mjpg", "mjpeg", "mov", "mp4", "3gp",  "3g2", "mj2",  "ismv", "f4v",  "mpc",  "mvi",
        "yuv",  "qcif", "scc",  "sdr2", "ser", "ty",   "ty+", "v210", "vc1",  "viv",  "xmv",  "y4m",
    };
    return list;
}

QStringList MediaInfo::audioExtensions()
{
    static const QStringList list = {
        "aa",  "aac",  "aax", "ac3", "acm",  "adx",   "afc", "ape",  "bfstm", "bcstm", "brstm", "cdg",
        "dss", "dts",  "dtshd", "eac3", "flac", "fsb", "g722", "g729", "gsm", "sf",   "ircam", "mka",
        "mlp", "m4a",  "m4b", "isma", "mp2",  "mp3",   "m2a", "mpa",  "ogg",  "oma",  "omg",   "aa3",
        "sw",  "sb",   "uw",  "ub",  "shn",  "tak",   "thd", "tta",  "vag",  "vqf",  "vql",   "wav",
    };
    return list;
}

bool MediaInfo::operator==(const MediaInfo &other) const
{
    // Two null descriptions are equal when their default metadata is.
    return m_isNull == other.m_isNull && m_videoMetadata == other.m_videoMetadata
        && m_audioMetadata == other.m_audioMetadata;
}

} // namespace media_player
