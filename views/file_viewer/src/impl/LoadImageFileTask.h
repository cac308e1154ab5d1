#pragma once

#include "SmartRunnable.h"

#include <QImage>
#include <QObject>
#include <QString>

namespace file_viewer_impl {

// Reads a picture file on the global thread pool, turned as its EXIF orientation says and
// kept in premultiplied ARGB, under Qt's image allocation limit; `loaded` carries it, null
// when the file is no readable picture.
class LoadImageFileTask : public QObject, public SmartRunnable
{
    Q_OBJECT

public:
    explicit LoadImageFileTask(const QString &filePathName);

    void runMonitored() override;

signals:
    void loaded(const QImage &image);

private:
    const QString m_filePathName;
};

} // namespace file_viewer_impl
