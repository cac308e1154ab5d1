/*
 * Answers what FFmpeg's encoders and muxers support, in the library's own types, and maps sample
 * formats, pixel formats and channel counts between the two sides. The codec queries look up an
 * encoder by ID, read its lists through getCodecConfig and convert the entries one by one, while
 * the muxer query finds an output format by name and derives codec lists from its defaults and tag
 * tables. Output pointers are optional, and a null one skips its value. The functions keep no
 * state between calls.
 */
#include "impl/utils/Utils.h"

#include "AudioCodecInfo.h"
#include "VideoCodecInfo.h"

#include <QDebug>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

namespace media_recorder::media_recorder_impl {

namespace {

using SampleFormat = av_media_kit::AudioFrameFormat::SampleFormat;

// One pair of equivalent formats, searched by either column.
struct SampleFormatRow
{
    SampleFormat format;
    AVSampleFormat av;
};

// Serves both directions, toAvSampleFormat and createFrom, so a format added here is known to
// both. Each value should appear once per column, because the searches stop at the first match.
constexpr SampleFormatRow SampleFormats[] = {
    {av_media_kit::AudioFrameFormat::UInt8, AV_SAMPLE_FMT_U8},   {av_media_kit::AudioFrameFormat::UInt8P, AV_SAMPLE_FMT_U8P},
    {av_media_kit::AudioFrameFormat::Int16, AV_SAMPLE_FMT_S16},  {av_media_kit::AudioFrameFormat::Int16P, AV_SAMPLE_FMT_S16P},
    {av_media_kit::AudioFrameFormat::Int32, AV_SAMPLE_FMT_S32},  {av_media_kit::AudioFrameFormat::Int32P, AV_SAMPLE_FMT_S32P},
    {av_media_kit::AudioFrameFormat::Int64, AV_SAMPLE_FMT_S64},  {av_media_kit::AudioFrameFormat::Int64P, AV_SAMPLE_FMT_S64P},
    {av_media_kit::AudioFrameFormat::Float, AV_SAMPLE_FMT_FLT},  {av_media_kit::AudioFrameFormat::FloatP, AV_SAMPLE_FMT_FLTP},
    {av_media_kit::AudioFrameFormat::Double, AV_SAMPLE_FMT_DBL}, {av_media_kit::AudioFrameFormat::DoubleP, AV_SAMPLE_FMT_DBLP},
};

// The layout of libavformat's codec tag entries, which it does not export.
struct CodecTagEntry
{
    // The cast in getMuxerDataByMuxerId reads FFmpeg's memory through this struct, so the order
    // and types of the fields must stay as they are.
    AVCodecID id;
    unsigned int tag;
};

// Counts the entries before the end marker, which is not included: the rates 48000, 44100, 0 give
// 2. A null array counts as empty, but a non-null one must contain its marker, since nothing else
// stops the loop.
template <typename T, typename End>
int countUntil(const T *array, End isEnd)
{
    if (!array)
        return 0;
    int count = 0;
    while (!isEnd(array[count]))
        ++count;
    return count;
}

// A null text clears the target instead of leaving an old value in it; long names in particular
// may be null in FFmpeg.
void setText(QString *out, const char *text)
{
    if (out)
        *out = text ? QString::fromUtf8(text) : QString();
}

// Null when FFmpeg has no encoder for the ID or when that encoder is of another media type, so an
// audio ID passed to the video query fails cleanly.
const AVCodec *encoderOfType(int codecId, AVMediaType type)
{
    const AVCodec *codec = avcodec_find_encoder(static_cast<AVCodecID>(codecId));
    return codec && codec->type == type ? codec : nullptr;
}

} // namespace

QString Utils::avErrorStr(int errorCode)
{
    char buffer[64] = {};
    // For a code it does not know, av_strerror still writes a generic message, so the buffer holds
    // readable text either way.
    av_strerror(errorCode, buffer, sizeof(buffer));
    return QString::fromLatin1(buffer);
}

int Utils::toAvPixelFormat(PixelFormat pixelFormat)
{
    return pixelFormat.toAvPixelFormat();
}

PixelFormat Utils::fromAvPixelFormat(int avPixelFormat)
{
    return PixelFormat::fromAvPixelFormat(avPixelFormat);
}

int Utils::toAvSampleFormat(SampleFormat sampleFormat)
{
    for (const SampleFormatRow &row : SampleFormats) {
        if (row.format == sampleFormat)
            return row.av;
    }
    // AV_SAMPLE_FMT_NONE is -1, the value that MAudioFifo rejects as invalid, so an unmapped
    // format ends in an invalid FIFO rather than a wrong one.
    return AV_SAMPLE_FMT_NONE;
}

Utils::SampleFormat Utils::createFrom(int avSampleFormat)
{
    for (const SampleFormatRow &row : SampleFormats) {
        if (row.av == avSampleFormat)
            return row.format;
    }
    return av_media_kit::AudioFrameFormat::Invalid;
}

MChannelLayout Utils::toMChannelLayout(int channelCount)
{
    return MChannelLayout::fromChannelCount(channelCount);
}

// FFmpeg 5.1 keeps these lists on the codec itself, each ended by a marker.
int Utils::getCodecConfig(const AVCodec *codec, CodecConfig config, const void **entries)
{
    int count = 0;
    const void *array = nullptr;
    // A null codec skips the switch and is reported like a codec without a list: a count of 0 and
    // null entries.
    if (codec) {
        switch (config) {
        case CodecConfig::PixelFormat:
            array = codec->pix_fmts;
            count = countUntil(codec->pix_fmts, [](AVPixelFormat f) { return f == AV_PIX_FMT_NONE; });
            break;
        case CodecConfig::FrameRate:
            array = codec->supported_framerates;
            // The marker is 0/0, so both parts are compared.
            count = countUntil(codec->supported_framerates, [](AVRational r) { return r.num == 0 && r.den == 0; });
            break;
        case CodecConfig::SampleRate:
            array = codec->supported_samplerates;
            count = countUntil(codec->supported_samplerates, [](int rate) { return rate == 0; });
            break;
        case CodecConfig::SampleFormat:
            array = codec->sample_fmts;
            count = countUntil(codec->sample_fmts, [](AVSampleFormat f) { return f == AV_SAMPLE_FMT_NONE; });
            break;
        case CodecConfig::ChannelLayout:
            array = codec->ch_layouts;
            count = countUntil(codec->ch_layouts, [](const AVChannelLayout &l) { return l.nb_channels == 0; });
            break;
        }
    }
    // Entries is null whenever the count is 0, including for a list that holds nothing but its
    // marker. The caller must cast the array to the element type that belongs to the requested
    // config.
    if (entries)
        *entries = count > 0 ? array : nullptr;
    return count;
}

bool Utils::getVideoCodecDataByCodecId(int codecId, QString *name, QString *longName,
                                       QList<PixelFormat> *pixelFormats, QList<Rational> *frameRates)
{
    const AVCodec *codec = encoderOfType(codecId, AVMEDIA_TYPE_VIDEO);
    // Returning before anything is written keeps the caller's values as they were on failure.
    if (!codec)
        return false;
    setText(name, codec->name);
    setText(longName, codec->long_name);
    // Reused by the lists below; each getCodecConfig call overwrites it before it is read.
    const void *entries = nullptr;
    if (pixelFormats) {
        pixelFormats->clear();
        const int count = getCodecConfig(codec, CodecConfig::PixelFormat, &entries);
        for (int i = 0; i < count; ++i) {
            const int av = static_cast<const AVPixelFormat *>(entries)[i];
            const PixelFormat format = PixelFormat::fromAvPixelFormat(av);
            // A format without a counterpart is logged and left out, so the result can be shorter
            // than the codec's own list.
            if (format == PixelFormat::Format_None) {
                qDebug() << "Unknown pixel format:" << av;
                continue;
            }
            pixelFormats->append(format);
        }
    }
    if (frameRates) {
        frameRates->clear();
        // A codec that lists no frame rates yields an empty list, which means it states no
        // restriction, not that it accepts none.
        const int count = getCodecConfig(codec, CodecConfig::FrameRate, &entries);
        for (int i = 0; i < count; ++i) {
            const AVRational rate = static_cast<const AVRational *>(entries)[i];
            frameRates->append(Rational(rate.num, rate.den));
        }
    }
    return true;
}

bool Utils::getAudioCodecDataByCodecId(int codecId, QString *name, QString *longName,
                                       QList<SampleFormat> *sampleFormats, QList<int> *sampleRates,
                                       QList<int> *channelCounts)
{
    const AVCodec *codec = encoderOfType(codecId, AVMEDIA_TYPE_AUDIO);
    if (!codec)
        return false;
    setText(name, codec->name);
    setText(longName, codec->long_name);
    const void *entries = nullptr;
    if (sampleFormats) {
        sampleFormats->clear();
        const int count = getCodecConfig(codec, CodecConfig::SampleFormat, &entries);
        for (int i = 0; i < count; ++i) {
            const int av = static_cast<const AVSampleFormat *>(entries)[i];
            const SampleFormat format = createFrom(av);
            // As with pixel formats, unmatched entries are skipped, so Invalid never gets into the
            // list.
            if (format == av_media_kit::AudioFrameFormat::Invalid) {
                qDebug() << "Unknown sample format:" << av;
                continue;
            }
            sampleFormats->append(format);
        }
    }
    if (sampleRates) {
        sampleRates->clear();
        const int count = getCodecConfig(codec, CodecConfig::SampleRate, &entries);
        for (int i = 0; i < count; ++i)
            sampleRates->append(static_cast<const int *>(entries)[i]);
    }
    if (channelCounts) {
        channelCounts->clear();
        // Layouts are reduced to their channel counts without removing repeats: two different
        // six-channel layouts add 6 twice.
        const int count = getCodecConfig(codec, CodecConfig::ChannelLayout, &entries);
        for (int i = 0; i < count; ++i)
            channelCounts->append(static_cast<const AVChannelLayout *>(entries)[i].nb_channels);
    }
    return true;
}

bool Utils::getMuxerDataByMuxerId(MuxerId muxerId, QString *name, QString *description, QStringList *extensions,
                                  QList<VideoCodecInfo> *videoCodecs, QList<AudioCodecInfo> *audioCodecs)
{
    // Kept in a named variable because the loop below uses its constData on each pass.
    const QByteArray muxerName = muxerId.muxerName().toUtf8();
    if (muxerName.isEmpty())
        return false;
    const AVOutputFormat *format = nullptr;
    // FFmpeg stores its position in the iteration here; it has to start as null and keep its value
    // between calls.
    void *opaque = nullptr;
    while ((format = av_muxer_iterate(&opaque))) {
        // A muxer with the right name but neither a default audio nor a default video codec is
        // passed over. If the iteration runs out, format ends as null and the query fails.
        if (qstrcmp(format->name, muxerName.constData()) == 0
            && (format->audio_codec != AV_CODEC_ID_NONE || format->video_codec != AV_CODEC_ID_NONE))
            break;
    }
    if (!format)
        return false;

    setText(name, format->name);
    setText(description, format->long_name);
    // FFmpeg gives the extensions as one comma-separated string, so "a,b" becomes two entries. A
    // muxer without extensions gets its own name as the single entry, so the list is never empty.
    if (extensions) {
        *extensions = QString::fromUtf8(format->extensions ? format->extensions : "").split(u',', Qt::SkipEmptyParts);
        if (extensions->isEmpty())
            extensions->append(QString::fromUtf8(format->name));
    }
    // The positions matter: the loop further down treats index 0 as the default video codec and
    // index 1 as the default audio codec. One of the two may be AV_CODEC_ID_NONE.
    QList<int> ids{format->video_codec, format->audio_codec};
    // The first entry of each codec tag table, up to a table that starts with no codec.
    if (format->codec_tag) {
        // codec_tag is an array of table pointers ended by a null pointer.
        for (const AVCodecTag *const *table = format->codec_tag; *table; ++table) {
            const auto *first = reinterpret_cast<const CodecTagEntry *>(*table);
            if (first->id == AV_CODEC_ID_NONE)
                break;
            ids.append(first->id);
        }
    }
    // Both lists are built locally and assigned at the end, replacing whatever the caller's lists
    // held.
    QList<VideoCodecInfo> video;
    QList<AudioCodecInfo> audio;
    for (int i = 0; i < ids.size(); ++i) {
        // The muxer's own default of each kind comes first; then every tag table entry.
        if (i != 1) {
            // IDs from the tag tables do not say which kind they are, so each is tried as video
            // and as audio, and null results are dropped. For the IDs V, A, X, V is tried only as
            // video, A only as audio and X as both. A table entry equal to a default is not
            // filtered out, so a codec can appear twice.
            const VideoCodecInfo info(ids.at(i));
            if (!info.isNull())
                video.append(info);
        }
        if (i != 0) {
            const AudioCodecInfo info(ids.at(i));
            if (!info.isNull())
                audio.append(info);
        }
    }
    if (videoCodecs)
        *videoCodecs = video;
    if (audioCodecs)
        *audioCodecs = audio;
    return true;
}

} // namespace media_recorder::media_recorder_impl
