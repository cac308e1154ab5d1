/*
 * Creates the parse thread on the first request, as a child of the application object, and returns
 * the same one afterwards. Stopping takes two steps: quit() ends the event loop that run() enters,
 * and wait() blocks until the thread is through.
 */
#include "MediaFileMetadataParserWorkerThread.h"

#include "ExecutionMonitor.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QPointer<MediaFileMetadataParserWorkerThread> workerThread;

void stopWorkerThread()
{
    // The QPointer turns null once the application object has deleted its child.
    if (workerThread) {
        workerThread->quit();
        workerThread->wait();
    }
}

} // namespace

QThread *MediaFileMetadataParserWorkerThread::instance()
{
    if (workerThread)
        return workerThread;
    QCoreApplication *app = QCoreApplication::instance();
    workerThread = new MediaFileMetadataParserWorkerThread(app);
    workerThread->setObjectName(QStringLiteral("MediaFileMetadataParserWorkerThread"));
    QObject::connect(app, &QCoreApplication::aboutToQuit, &stopWorkerThread);
    workerThread->start(QThread::InheritPriority);
    return workerThread;
}

MediaFileMetadataParserWorkerThread::~MediaFileMetadataParserWorkerThread()
{
    // Also when the application ends without its event loop having run.
    quit();
    wait();
}

void MediaFileMetadataParserWorkerThread::run()
{
    ExecutionMonitor::execute([this] { exec(); });
}
