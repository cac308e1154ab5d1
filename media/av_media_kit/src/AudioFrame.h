#pragma once

#include "AudioFrameFormat.h"

#include <QByteArray>
#include <QMetaType>

#include <limits>

namespace av_media_kit {

// A block of raw samples; copies share the bytes.
class AudioFrame
{
public:
    AudioFrame() = default;
    AudioFrame(const AudioFrameFormat &audioFrameFormat, const QByteArray &data);

    // The level of the frame between 0 and 1 on a logarithmic curve of its peak
    // sample; computed once and cached in the frame.
    double volume() const;

    bool m_isNull = true;
    AudioFrameFormat m_audioFrameFormat;
    QByteArray m_data;
    mutable double m_volume = std::numeric_limits<double>::infinity();
};

} // namespace av_media_kit

Q_DECLARE_METATYPE(av_media_kit::AudioFrame)
