/*
 * Describes a video encoder, filled either by a lookup on its id or from given values, and answers
 * which pixel formats and frame rates it takes. Both checks ask isNull() first, because a default
 * null info has empty lists too and would otherwise pass as accepting anything.
 */
#include "VideoCodecInfo.h"

#include "impl/utils/Utils.h"

#include <QStringList>

namespace media_recorder {

using media_recorder_impl::Utils;

VideoCodecInfo::VideoCodecInfo(int codecId)
{
    // The lookup writes straight into the members, so a failure resets the whole object and no
    // partly filled field stays beside id 0.
    if (Utils::getVideoCodecDataByCodecId(codecId, &m_name, &m_description, &m_pixelFormats, &m_frameRates))
        m_id = codecId;
    else
        *this = VideoCodecInfo();
}

VideoCodecInfo::VideoCodecInfo(int codecId, const QString &name, const QString &description,
                               const QList<PixelFormat> &pixelFormats, const QList<Rational> &frameRates)
    : m_id(codecId)
    , m_name(name)
    , m_description(description)
    , m_pixelFormats(pixelFormats)
    , m_frameRates(frameRates)
{
}

bool VideoCodecInfo::isPixelFormatSupported(PixelFormat pixelFormat) const
{
    return !isNull() && (m_pixelFormats.isEmpty() || m_pixelFormats.contains(pixelFormat));
}

bool VideoCodecInfo::isFrameRateSupported(const Rational &frameRate) const
{
    return !isNull() && (m_frameRates.isEmpty() || m_frameRates.contains(frameRate));
}

QString VideoCodecInfo::toString() const
{
    QStringList formats;
    for (PixelFormat f : m_pixelFormats)
        formats.append(QStringLiteral("\"%1\"").arg(f.toString()));
    QStringList rates;
    for (const Rational &r : m_frameRates)
        rates.append(QString::number(r.toDouble(), 'f', 3));
    const auto list = [](const QStringList &items) {
        return items.isEmpty() ? QStringLiteral("any") : items.join(QStringLiteral(", "));
    };
    // One arg() call fills all five places, so a "%1" inside a name or description is not replaced
    // in turn. A rate of 30000/1001 prints as 29.970.
    return QStringLiteral("VideoCodecInfo{id: %1, name: \"%2\", description: \"%3\", supportedPixelFormats: [%4], "
                          "supportedFrameRates: [%5]}")
        .arg(QString::number(m_id), m_name, m_description, list(formats), list(rates));
}

} // namespace media_recorder
