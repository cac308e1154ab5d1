#pragma once

#include "MediaFileMetadata.h"

#include <QObject>
#include <QString>
#include <QThread>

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

// The one worker thread of all parses; it quits with the application.
class MediaFileMetadataParserWorkerThread : public QThread
{
    Q_OBJECT

public:
    static QThread *instance();
    ~MediaFileMetadataParserWorkerThread() override;

protected:
    void run() override;

private:
    using QThread::QThread;
};
