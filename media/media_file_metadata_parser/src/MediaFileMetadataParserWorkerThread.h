#pragma once

#include <QThread>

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
