#include "MediaFileMetadataParser.h"

#include "MediaFileMetadataParserWorkerThread.h"
#include "impl/platforms/qt/MediaFileMetadataParserImplQt.h"

#include <QMetaObject>
#include <QThread>

MediaFileMetadataParser::MediaFileMetadataParser(const QString &filePath, QObject *parent)
    : QObject(parent), m_filePath(filePath)
{
    qRegisterMetaType<MediaFileMetadata>("MediaFileMetadata");
}

void MediaFileMetadataParser::start()
{
    using media_file_metadata_parser_impl::MediaFileMetadataParserImpl;
    auto *impl = new media_file_metadata_parser_impl::MediaFileMetadataParserImplQt(m_filePath);
    QThread *thread = MediaFileMetadataParserWorkerThread::instance();
    impl->moveToThread(thread);
    // A parse still running or queued when the thread ends goes with the thread, deleted
    // there at once: the thread ends with the application object, whose destruction
    // no longer delivers deferred deletes.
    connect(thread, &QThread::finished, impl, [impl] { delete impl; });
    connect(impl, &MediaFileMetadataParserImpl::finished, this, &MediaFileMetadataParser::finished);
    connect(impl, &MediaFileMetadataParserImpl::finished, impl, &QObject::deleteLater, Qt::QueuedConnection);
    QMetaObject::invokeMethod(impl, &MediaFileMetadataParserImpl::start, Qt::QueuedConnection);
}
