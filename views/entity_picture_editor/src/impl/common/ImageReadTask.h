#pragma once

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QString>

namespace entity_picture_editor_impl {

// Decodes a picture on the global thread pool, with the stored orientation applied and
// the format guessed from the content; the future's result is a null image when the
// bytes are no picture.
class ImageReadTask
{
public:
    ImageReadTask() = delete;

    static QFuture<QImage> readFile(const QString &path);
    static QFuture<QImage> decode(const QByteArray &data);
};

} // namespace entity_picture_editor_impl
