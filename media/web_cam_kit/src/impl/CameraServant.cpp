/*
 * Turns a requested size and rate into a format that the device lists, and asks the platform
 * subclass to switch to it. The configure step fills the gaps in the request from the current
 * format, lets findNearestNativeFormat pick a candidate and passes that to doConfigure. The
 * subclass supplies the current format, the native list and the switch itself, so the selection
 * here needs no knowledge of the device interface.
 */
#include "impl/CameraServant.h"

#include "impl/linux/V4L2CameraServant.h"

#include <QtNumeric>

#include <algorithm>

namespace web_cam_kit_impl {

CameraServant::CameraServant(const QString &cameraDeviceId, QObject *parent)
    : QObject(parent), m_cameraDeviceId(cameraDeviceId)
{
}

CameraServant *CameraServant::createFrom(const QString &cameraDeviceId, QObject *parent)
{
    return new V4L2CameraServant(cameraDeviceId, parent);
}

// A size with a zero or negative side means "keep the current size", and a null rate means "keep
// the current rate". The pixel format is taken from the current format, never from the caller.
bool CameraServant::configure(const QSize &frameSize, const av_media_kit::FrameRate &frameRate)
{
    const CameraFrameFormat current = currentFormat();
    const QSize currentSize = current.m_videoFrameFormat.m_resolution;
    const QSize wantedSize = frameSize.width() > 0 && frameSize.height() > 0 ? frameSize : currentSize;
    const av_media_kit::FrameRate wantedRate = frameRate.m_isNull ? current.m_frameRate : frameRate;
    const CameraFrameFormat wanted(
        av_media_kit::VideoFrameFormat(current.m_videoFrameFormat.m_pixelFormat, wantedSize), wantedRate);
    if (wantedSize == currentSize)
        return true;
    const CameraFrameFormat nearest = findNearestNativeFormat(wanted);
    if (nearest.m_isNull) {
        qCritical() << "Cannot find nearest format for frameSize=" << frameSize << "and frame rate="
                    << wantedRate.m_framesPerSecond;
        return false;
    }
    // The nearest format can be the one already in use, and then the stream is left running. With
    // 1280x720 at 30 streaming and listed, a request for 1300x730 can end here.
    if (nearest.m_videoFrameFormat.m_resolution == currentSize && nearest.m_frameRate == current.m_frameRate)
        return true;
    if (!doConfigure(nearest)) {
        qCritical() << "Failed to configure camera with format:" << nearest;
        return false;
    }
    return true;
}

// Narrows the list in the order pixel format, aspect ratio, area, frame rate, so an earlier
// criterion outweighs the later ones.
CameraFrameFormat CameraServant::findNearestNativeFormat(const CameraFrameFormat &wanted) const
{
    QList<CameraFrameFormat> formats = nativeFormats();
    if (formats.isEmpty())
        return CameraFrameFormat();

    // A filter that would leave nothing is dropped, which keeps the list non-empty and makes the
    // later first() calls valid.
    const auto keepIfAny = [&formats](auto predicate) {
        QList<CameraFrameFormat> kept;
        for (const CameraFrameFormat &f : std::as_const(formats)) {
            if (predicate(f))
                kept.append(f);
        }
        if (!kept.isEmpty())
            formats = kept;
    };

    const av_media_kit::VideoFrameFormat::PixelFormat pixelFormat = wanted.m_videoFrameFormat.m_pixelFormat;
    if (pixelFormat != av_media_kit::VideoFrameFormat::Invalid)
        keepIfAny([pixelFormat](const CameraFrameFormat &f) { return f.m_videoFrameFormat.m_pixelFormat == pixelFormat; });

    const QSize size = wanted.m_videoFrameFormat.m_resolution;
    if (size.width() > 0 && size.height() > 0) {
        // Shape goes before area. For a wanted 1280x720 with 640x480, 640x360 and 1920x1080 on
        // offer, the ratio leaves the last two, and 640x360 wins with an area distance of 691200
        // against 1152000. By area alone 640x480 would win with 614400.
        const double ratio = double(size.width()) / size.height();
        keepIfAny([ratio](const CameraFrameFormat &f) { return qFuzzyCompare(f.aspectRatio(), ratio); });
        const int area = size.width() * size.height();
        const auto distance = [area](const CameraFrameFormat &f) {
            const QSize s = f.m_videoFrameFormat.m_resolution;
            return std::abs(area - s.width() * s.height());
        };
        std::stable_sort(formats.begin(), formats.end(),
                         [&](const CameraFrameFormat &a, const CameraFrameFormat &b) { return distance(a) < distance(b); });
        // Keeps the leading run with the winning resolution, so that the rate step below cannot
        // trade the size away. The stable sort leaves equally distant formats in device order.
        const QSize first = formats.first().m_videoFrameFormat.m_resolution;
        qsizetype end = 0;
        while (end < formats.size() && formats.at(end).m_videoFrameFormat.m_resolution == first)
            ++end;
        formats.resize(end);
    }

    if (formats.size() > 1) {
        const double fps = wanted.m_frameRate.m_framesPerSecond;
        std::stable_sort(formats.begin(), formats.end(), [fps](const CameraFrameFormat &a, const CameraFrameFormat &b) {
            return std::abs(fps - a.m_frameRate.m_framesPerSecond) < std::abs(fps - b.m_frameRate.m_framesPerSecond);
        });
    }
    return formats.first();
}

} // namespace web_cam_kit_impl
