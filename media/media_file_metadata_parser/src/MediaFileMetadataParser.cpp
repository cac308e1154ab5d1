#include "MediaFileMetadataParser.h"

#include "ExecutionMonitor.h"
#include "impl/platforms/qt/MediaFileMetadataParserImplQt.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

namespace {

QPointer<MediaFileMetadataParserWorkerThread> workerThread;

void stopWorkerThread()
{
    if (workerThread) {
        workerThread->quit();
        workerThread->wait();
    }
}

} // namespace

MediaFileMetadataParser::MediaFileMetadataParser(const QString &filePath, QObject *parent)
    : QObject(parent), m_filePath(filePath)
{
    qRegisterMetaType<MediaFileMetadata>("MediaFileMetadata");
}

void MediaFileMetadataParser::start()
{
    using media_file_metadata_parser_impl::MediaFileMetadataParserImpl;
    auto *impl = new media_file_metadata_parser_impl::MediaFileMetadataParserImplQt(m_filePath);
    impl->moveToThread(MediaFileMetadataParserWorkerThread::instance());
    connect(impl, &MediaFileMetadataParserImpl::finished, this, &MediaFileMetadataParser::finished);
    connect(impl, &MediaFileMetadataParserImpl::finished, impl, &QObject::deleteLater, Qt::QueuedConnection);
    QMetaObject::invokeMethod(impl, &MediaFileMetadataParserImpl::start, Qt::QueuedConnection);
}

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
