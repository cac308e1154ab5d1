#pragma once

#include <QtGlobal>

class ViewContext;

namespace attachment_widget_impl {

// What a click on a downloadable tile does, for one click: open the downloaded file, or
// download it anew when there is no download, or its file is gone or changed.
class AttachmentDownloadHelper
{
public:
    AttachmentDownloadHelper(qint64 attachmentId, ViewContext *viewContext);

    void run();
    // Drops the download task, and its file when it lies in the media cache or the
    // download folder (never a file the user saved elsewhere), and starts a download
    // that opens the file when it completes, unless it is a sound.
    void restartAttachmentDownload();

private:
    bool isOwnDownloadLocation(const QString &filePathName) const;

    const qint64 m_attachmentId;
    ViewContext *const m_viewContext;
};

} // namespace attachment_widget_impl
