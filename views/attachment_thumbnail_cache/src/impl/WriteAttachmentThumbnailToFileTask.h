#pragma once

#include "SmartRunnable.h"

#include <QByteArray>
#include <QString>

namespace attachment_thumbnail_cache_impl {

// Writes thumbnail bytes to their file in the profile folder on the global thread pool;
// nobody waits for it. The file is replaced in one step, so a reader never sees half of
// it, and a failed write leaves no partial file behind.
class WriteAttachmentThumbnailToFileTask : public SmartRunnable
{
public:
    WriteAttachmentThumbnailToFileTask(const QString &filePathName, const QByteArray &data);

    static void startWrite(const QString &filePathName, const QByteArray &data);

    void runMonitored() override;

private:
    const QString m_filePathName;
    const QByteArray m_data;
};

} // namespace attachment_thumbnail_cache_impl
