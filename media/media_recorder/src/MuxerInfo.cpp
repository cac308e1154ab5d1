/*
 * Describes a container and finds codecs in it, using data fetched by muxer id at construction.
 * The id doubles as the null mark: it is set only when the fetch succeeds, and the codec queries
 * test it before they look at the lists. Misses are answered with null objects rather than errors.
 */
#include "MuxerInfo.h"

#include "impl/utils/Utils.h"

namespace media_recorder {

using media_recorder_impl::Utils;

MuxerInfo::MuxerInfo(MuxerId muxerId)
{
    // The id is stored last, and a failure resets the object, so no partly filled lists stay
    // behind under a null id.
    if (Utils::getMuxerDataByMuxerId(muxerId, &m_name, &m_description, &m_extensions, &m_videoCodecs, &m_audioCodecs))
        m_id = muxerId;
    else
        *this = MuxerInfo();
}

AudioCodecInfo MuxerInfo::defaultAudioCodec() const
{
    // Relies on the lookup putting the container's own default first; the list is not searched for
    // it.
    return hasAudioCodecs() ? m_audioCodecs.first() : AudioCodecInfo();
}

VideoCodecInfo MuxerInfo::defaultVideoCodec() const
{
    return hasVideoCodecs() ? m_videoCodecs.first() : VideoCodecInfo();
}

// A linear search; a null codec info stands for "not in this container", which is what
// hasAudioCodec tests.
AudioCodecInfo MuxerInfo::audioCodec(int codecId) const
{
    if (isNull())
        return AudioCodecInfo();
    for (const AudioCodecInfo &info : m_audioCodecs) {
        if (info.id() == codecId)
            return info;
    }
    return AudioCodecInfo();
}

VideoCodecInfo MuxerInfo::videoCodec(int codecId) const
{
    if (isNull())
        return VideoCodecInfo();
    for (const VideoCodecInfo &info : m_videoCodecs) {
        if (info.id() == codecId)
            return info;
    }
    return VideoCodecInfo();
}

MuxerInfo MuxerInfo::defaultAudioMuxer()
{
    return MuxerInfo(MuxerId::ADTS);
}

MuxerInfo MuxerInfo::defaultVideoMuxer()
{
    return MuxerInfo(MuxerId::MP4);
}

QList<MuxerInfo> MuxerInfo::availableMuxers()
{
    QList<MuxerInfo> muxers;
    for (MuxerId id : MuxerId::allMuxerIds()) {
        // Each id is looked up anew on every call, so callers that need the list often should keep
        // it. The result follows the id order with the absent containers left out.
        MuxerInfo info(id);
        if (!info.isNull())
            muxers.append(info);
    }
    return muxers;
}

QString MuxerInfo::toString() const
{
    if (isNull())
        return QStringLiteral("MuxerInfo{}");
    QStringList extensions;
    for (const QString &e : m_extensions)
        extensions.append(QLatin1Char('"') + e + QLatin1Char('"'));
    QStringList audio;
    for (const AudioCodecInfo &c : m_audioCodecs)
        audio.append(c.name());
    QStringList video;
    for (const VideoCodecInfo &c : m_videoCodecs)
        video.append(c.name());
    const QString separator = QStringLiteral(", ");
    // Filled in one pass, so percent signs in the description are not taken for places.
    return QStringLiteral("MuxerInfo{name: \"%1\", description: \"%2\", extensions: [%3], audioCodecs: [%4], "
                          "videoCodecs: [%5]}")
        .arg(m_name, m_description, extensions.join(separator), audio.join(separator), video.join(separator));
}

} // namespace media_recorder
