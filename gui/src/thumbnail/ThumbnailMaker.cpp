/*
 * Turns a picture file, encoded bytes or a decoded image into a bounded thumbnail. Each entry
 * point hands its result to the next, from file to bytes to image, and failures travel down as
 * null images. The final step computes the bounds in device pixels, scales and crops against them,
 * and tags the result with the device pixel ratio.
 */
#include "thumbnail/ThumbnailMaker.h"

#include "dpi/DpiInfo.h"
#include "image/ImageUtil.h"

#include <QDebug>
#include <QFile>

namespace {

QSize devicePixels(const DpiInfo &dpiInfo, double dip)
{
    const QSizeF logical = dpiInfo.dipToLogical(QSizeF(dip, dip));
    return QSize(qRound(logical.width() * dpiInfo.m_devicePixelRatio), qRound(logical.height() * dpiInfo.m_devicePixelRatio));
}

} // namespace

// Shrinks to the maximum first, then grows to the minimum, which can pass the maximum again and
// needs the cut. At ratio 1 with bounds 100 and 400, a 4000 x 200 picture becomes 400 x 20, then
// 2000 x 100, and is cut to 400 x 100 starting at x = 800.
QImage ThumbnailMaker::scaledAndCroppedToFit(const QImage &image, const QSize &minimum, const QSize &maximum)
{
    const double r = image.devicePixelRatio();
    QSize s(qRound(image.width() / r), qRound(image.height() / r));
    if (s.width() > maximum.width() || s.height() > maximum.height())
        s = s.scaled(maximum, Qt::KeepAspectRatio);
    if (s.width() < minimum.width() || s.height() < minimum.height())
        s = s.scaled(minimum, Qt::KeepAspectRatioByExpanding);
    // s already carries the proportions, so they are not enforced again; that could miss the
    // computed size by a pixel.
    QImage scaled = image.scaled(qRound(s.width() * r), qRound(s.height() * r), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(r);
    const QSize limit(qRound(maximum.width() * r), qRound(maximum.height() * r));
    if (scaled.width() <= limit.width() && scaled.height() <= limit.height())
        return scaled;
    const int cutWidth = qMin(scaled.width(), limit.width());
    const int cutHeight = qMin(scaled.height(), limit.height());
    QImage cut = scaled.copy((scaled.width() - cutWidth) / 2, (scaled.height() - cutHeight) / 2, cutWidth, cutHeight);
    cut.setDevicePixelRatio(r);
    return cut;
}

QImage ThumbnailMaker::fromImage(const QImage &image, const DpiInfo &dpiInfo)
{
    if (image.isNull())
        return QImage();
    QImage copy = image;
    // At ratio 1 the picture's logical units are its pixels, matching the bounds, which are given
    // in device pixels.
    copy.setDevicePixelRatio(1.0);
    QImage result = scaledAndCroppedToFit(copy, devicePixels(dpiInfo, 100), devicePixels(dpiInfo, 400));
    result.setDevicePixelRatio(dpiInfo.m_devicePixelRatio);
    return result;
}

QImage ThumbnailMaker::fromImageData(const QByteArray &imageData, const DpiInfo &dpiInfo)
{
    if (imageData.isNull()) {
        qCritical() << "Empty imageData";
        return QImage();
    }
    const QImage image = ImageUtil::loadWithAutoTransform(imageData, QByteArray());
    if (image.isNull())
        qCritical() << "Cannot create image from imageData";
    // A failed decoding passes through, as fromImage returns a null image for a null one.
    return fromImage(image, dpiInfo);
}

QImage ThumbnailMaker::fromImageDataFile(const QString &filePath, const DpiInfo &dpiInfo)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical().noquote() << "Cannot open file:" << filePath;
        return QImage();
    }
    const QByteArray data = file.readAll();
    // readAll returns whatever it got before an error, so only this check tells a failed read from
    // a short or empty file.
    if (file.error() != QFileDevice::NoError) {
        qCritical().noquote() << "Cannot read file:" << filePath + QStringLiteral(";") << file.errorString();
        file.close();
        return QImage();
    }
    file.close();
    if (data.isEmpty()) {
        qCritical().noquote() << "File is empty:" << filePath;
        return QImage();
    }
    return fromImageData(data, dpiInfo);
}
