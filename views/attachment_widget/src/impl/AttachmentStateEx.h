#pragma once

#include <QMetaType>
#include <QString>

namespace attachment_widget_impl {

// Where one attachment stands as its tile shows it: the engine's state of the attachment
// merged with the local upload and download tasks and the running downloader.
enum AttachmentStateEx : int {
    Initial = 0,
    ChecksumCalculationOnClientSideInProgress = 1,
    ChecksumCalculationOnClientSideFailed = 2,
    UploadFromClientToServerInProgress = 3,
    UploadFromClientToServerPaused = 4,
    UploadFromClientToServerFailed = 5,
    ChecksumVerificationOnServerSideInProgress = 6,
    ChecksumVerificationOnServerSideMismatch = 7,
    ChecksumVerificationOnServerSideFailed = 8,
    ReadyForDownloadFromServerToClient = 9,
    DownloadFromServerToClientInProgress = 10,
    DownloadFromServerToClientPaused = 11,
    DownloadFromServerToClientFailed = 12,
    DownloadedFromServerToClient = 13,
};

constexpr int AttachmentStateExCount = 14;

// The enumerator's name, or the number for another value.
QString attachmentStateExName(AttachmentStateEx state);

// For queued signals; once per process.
void registerAttachmentStateExMetaType();

} // namespace attachment_widget_impl

Q_DECLARE_METATYPE(attachment_widget_impl::AttachmentStateEx)
