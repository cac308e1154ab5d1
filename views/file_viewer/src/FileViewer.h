#pragma once

#include "FileViewerMediaType.h"

#include <QImage>
#include <QWidget>

// A local file shown inside the client: a picture with zoom, rotation and saving, or a
// playing film or sound. Hosts put it into a dialog or tool window chosen by its media
// type; a file it cannot show goes to the desktop instead.
class FileViewer : public QWidget
{
    Q_OBJECT

public:
    // A picture first, then a media file by its extension; null for anything else. The
    // window title is the path as given.
    static FileViewer *createInstance(const QString &filePathName, QWidget *parent);
    // A picture held in memory, titled with the name; never null.
    static FileViewer *createInstance(const QImage &image, const QString &name, QWidget *parent);

    virtual FileViewerMediaType mediaType() const = 0;

protected:
    explicit FileViewer(QWidget *parent);
};
