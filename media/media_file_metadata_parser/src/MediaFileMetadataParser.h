#pragma once

#include "MediaFileMetadata.h"

#include <QObject>
#include <QString>

// Reads the picture, size, duration and tags of a local media file on the shared
// worker thread; the result arrives once as `finished` on the parser's thread.
class MediaFileMetadataParser : public QObject
{
    Q_OBJECT

public:
    MediaFileMetadataParser(const QString &filePath, QObject *parent);

    // Call once.
    void start();

signals:
    void finished(const MediaFileMetadata &metadata);

private:
    QString m_filePath;
};
