#pragma once

#include "PixelFormat.h"
#include "Rational.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace media_recorder {

// One FFmpeg video encoder and what it accepts. Empty lists mean any value; a null info
// (id 0) accepts nothing.
class VideoCodecInfo
{
public:
    VideoCodecInfo() = default;
    // Null when FFmpeg has no video encoder for the id.
    explicit VideoCodecInfo(int codecId);
    // Every field given; a codec id of 0 makes a null info.
    VideoCodecInfo(int codecId, const QString &name, const QString &description,
                   const QList<PixelFormat> &pixelFormats, const QList<Rational> &frameRates);

    bool isNull() const { return m_id == 0; }
    int id() const { return m_id; }
    QString name() const { return m_name; }
    QString description() const { return m_description; }
    QList<PixelFormat> supportedPixelFormats() const { return m_pixelFormats; }
    QList<Rational> supportedFrameRates() const { return m_frameRates; }

    bool isPixelFormatSupported(PixelFormat pixelFormat) const;
    // Terms compared as stored: 50/2 does not match 25/1.
    bool isFrameRateSupported(const Rational &frameRate) const;

    QString toString() const;

private:
    int m_id = 0;
    QString m_name;
    QString m_description;
    QList<PixelFormat> m_pixelFormats;
    QList<Rational> m_frameRates;
};

} // namespace media_recorder

Q_DECLARE_METATYPE(media_recorder::VideoCodecInfo)
