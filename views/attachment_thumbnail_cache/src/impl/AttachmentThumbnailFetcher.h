#pragma once

#include "impl/AttachmentThumbnailCacheItemKey.h"

#include <QImage>
#include <QObject>
#include <QPointer>

class GreenTimer;
class MediaFileMetadata;
class ViewContext;
namespace client_server_protocol {
class Response;
}

namespace attachment_thumbnail_cache_impl {

class CreateAttachmentThumbnailTask;

enum class FetcherState {
    NotStarted = 0,
    FetchingFromDownloadedAttachmentFile = 1,
    CreatingAttachmentDownloadTask = 2,
    FetchingFromLocalThumbnailFile = 3,
    DownloadingThumbnailFromServer = 4,
    Succeeded = 5,
    Failed = 6,
};

// Finds the picture of one key by trying its sources in turn, each state in a later
// turn of the event loop: the downloaded copy of the attachment, an automatic download
// of a small media file (whose completion starts a new fetch), the thumbnail file in the
// profile folder, the server. Ends exactly once, with `succeeded` or `failed`, within
// TimeoutMs, and then deletes itself. Without parent; a context that goes away fails it.
class AttachmentThumbnailFetcher : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 TimeoutMs = 15000;
    // Larger media files are never downloaded for a thumbnail.
    static constexpr qint64 MaxAutoDownloadFileSize = 0x800000;

    AttachmentThumbnailFetcher(const AttachmentThumbnailCacheItemKey &key, ViewContext *viewContext);
    ~AttachmentThumbnailFetcher() override;

    void startAndDeleteLater();
    FetcherState state() const { return m_state; }

    // "<database folder>/thumbnails/<low byte of the id, 2 hex digits>/<id>.png".
    static QString thumbnailFilePathName(qint64 attachmentId, const QString &databaseFilePathName);

signals:
    void succeeded(const AttachmentThumbnailCacheItemKey &key, const QImage &image);
    void failed(const AttachmentThumbnailCacheItemKey &key);

private slots:
    void onMetadataParsed(const MediaFileMetadata &metadata);
    void onThumbnailCreatorWorkFinished(const QImage &image);

private:
    void requestStateTransition(FetcherState state);
    void transitionToState(FetcherState state);
    bool isFinished() const { return m_state == FetcherState::Succeeded || m_state == FetcherState::Failed; }

    bool tryToStartFetchingFromDownloadedAttachmentFile();
    void tryCreateAttachmentDownloadTaskIfThatMakesSense();
    bool tryToStartFetchingFromLocalThumbnailFile();
    bool tryToStartDownloadingThumbnailFromServer();
    void onResponseFromServer(const client_server_protocol::Response &response);
    void start(CreateAttachmentThumbnailTask *task);
    QString thumbnailFilePathName() const;

    const AttachmentThumbnailCacheItemKey m_key;
    QPointer<ViewContext> m_viewContext;
    FetcherState m_state = FetcherState::NotStarted;
    QImage m_image;
    GreenTimer *m_timeoutTimer = nullptr;
};

} // namespace attachment_thumbnail_cache_impl
