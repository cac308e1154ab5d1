#pragma once

#include "FrameRate.h"
#include "Transform.h"

#include <QSize>
#include <QString>

namespace av_media_kit {

// What a file decoder reports about a video stream.
class VideoFileMetadata
{
public:
    VideoFileMetadata() = default;
    VideoFileMetadata(const QString &url, const QString &formatName, const QSize &resolution,
                      const FrameRate &frameRate, const Transform &transform, double timebase, qint64 durationMs);

    // The size as displayed: width and height exchanged for a quarter turn.
    QSize resolution() const;

    bool operator==(const VideoFileMetadata &other) const;
    bool operator!=(const VideoFileMetadata &other) const { return !(*this == other); }

    bool m_isNull = true;
    QString m_url;
    QString m_formatName;
    QSize m_resolution = QSize(-1, -1);
    FrameRate m_frameRate;
    Transform m_transform;
    double m_timebase = 0;
    qint64 m_durationMs = 0;
};

} // namespace av_media_kit
