#pragma once

#include "AudioFrameFormat.h"
#include "MuxerId.h"
#include "PixelFormat.h"
#include "Rational.h"
#include "impl/MChannelLayout.h"

#include <QList>
#include <QString>
#include <QStringList>

struct AVCodec;

namespace media_recorder {
class AudioCodecInfo;
class VideoCodecInfo;
}

namespace media_recorder::media_recorder_impl {

// FFmpeg error texts, format mappings and the codec and muxer queries of the catalogue.
class Utils
{
public:
    Utils() = delete;

    using SampleFormat = av_media_kit::AudioFrameFormat::SampleFormat;

    // The lists an encoder gives of what it accepts.
    enum class CodecConfig { PixelFormat, FrameRate, SampleRate, SampleFormat, ChannelLayout };

    static QString avErrorStr(int errorCode);

    static int toAvPixelFormat(PixelFormat pixelFormat);
    static PixelFormat fromAvPixelFormat(int avPixelFormat);
    // -1 (no format) for Invalid and values past DoubleP.
    static int toAvSampleFormat(SampleFormat sampleFormat);
    // Invalid for FFmpeg formats without a match.
    static SampleFormat createFrom(int avSampleFormat);
    static MChannelLayout toMChannelLayout(int channelCount);

    // The number of entries of that kind the codec lists (0 when it lists none), the
    // array through `entries`.
    static int getCodecConfig(const AVCodec *codec, CodecConfig config, const void **entries);

    // False, with the out values untouched, when there is no encoder of that kind.
    static bool getVideoCodecDataByCodecId(int codecId, QString *name, QString *longName,
                                           QList<PixelFormat> *pixelFormats, QList<Rational> *frameRates);
    static bool getAudioCodecDataByCodecId(int codecId, QString *name, QString *longName,
                                           QList<SampleFormat> *sampleFormats, QList<int> *sampleRates,
                                           QList<int> *channelCounts);
    // False when FFmpeg has no muxer of that name with a default audio or video codec.
    static bool getMuxerDataByMuxerId(MuxerId muxerId, QString *name, QString *description,
                                      QStringList *extensions, QList<VideoCodecInfo> *videoCodecs,
                                      QList<AudioCodecInfo> *audioCodecs);
};

} // namespace media_recorder::media_recorder_impl
