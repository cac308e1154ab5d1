#pragma once

#include "SmartRunnable.h"
#include "dpi/DpiInfo.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

namespace attachment_thumbnail_cache_impl {

// Makes a thumbnail on the global thread pool from encoded bytes, an image file or a
// decoded picture, for one display density; `done` carries it, null on any failure
// (the maker logs why). Decoding stays under Qt's image allocation limit. The pool
// deletes the task after its run.
class CreateAttachmentThumbnailTask : public QObject, public SmartRunnable
{
    Q_OBJECT

public:
    static CreateAttachmentThumbnailTask *fromImageData(const QByteArray &imageData, const DpiInfo &dpiInfo);
    static CreateAttachmentThumbnailTask *fromImageFile(const QString &filePathName, const DpiInfo &dpiInfo);
    static CreateAttachmentThumbnailTask *fromImage(const QImage &image, const DpiInfo &dpiInfo);

    void runMonitored() override;

signals:
    void done(const QImage &image);

private:
    CreateAttachmentThumbnailTask(const QByteArray &imageData, const QString &filePathName, const QImage &image,
                                  const DpiInfo &dpiInfo);

    const QByteArray m_imageData;
    const QString m_filePathName;
    const QImage m_image;
    const DpiInfo m_dpiInfo;
};

} // namespace attachment_thumbnail_cache_impl
