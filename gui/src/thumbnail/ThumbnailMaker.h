#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class DpiInfo;

// Makes attachment thumbnails: at least 100 x 100 and at most 400 x 400 dip on the given
// DpiInfo, the picture's aspect ratio kept and an extreme ratio cut around the centre. A
// null image means failure. Reentrant.
class ThumbnailMaker
{
public:
    ThumbnailMaker() = delete;

    static QImage fromImage(const QImage &image, const DpiInfo &dpiInfo);
    // Encoded bytes; the stored orientation is applied.
    static QImage fromImageData(const QByteArray &imageData, const DpiInfo &dpiInfo);
    static QImage fromImageDataFile(const QString &filePath, const DpiInfo &dpiInfo);
    // Sizes in the image's logical units (pixels divided by its device pixel ratio).
    static QImage scaledAndCroppedToFit(const QImage &image, const QSize &minimum, const QSize &maximum);
};
