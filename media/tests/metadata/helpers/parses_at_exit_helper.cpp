// A small program for the metadata parser's exit test: it writes a picture, starts several
// parses of it and ends its application object at once, while they run or wait on the
// worker thread. It exits with 0 when the picture could be written.
#include "MediaFileMetadataParser.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    {
        QCoreApplication app(argc, argv);
        QImage image(1600, 1200, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x % 251, y % 241, (x * y) % 239));
        }
        if (!image.save(path))
            return 1;
        for (int i = 0; i < 4; ++i)
            (new MediaFileMetadataParser(path, &app))->start();
    }
    return 0;
}
