#pragma once

#include "DownloadedFileBase.h"

#include <QFile>

#include <memory>

// A download into a content URL of a mobile platform; on this platform it cannot open
// or remove anything.
class AndroidDownloadedFile : public DownloadedFileBase
{
public:
    AndroidDownloadedFile(const Attachment &attachment, const QString &filePathName, QObject *parent);
    ~AndroidDownloadedFile() override;

protected:
    bool ensureFileOpen() override;
    qint64 write(const char *data, qint64 size) override;
    bool finalizeDownload() override;
    bool doRemoveFromDisk() override;
    QByteArray sha1OfWrittenBytes() override;

private:
    QString m_url;
    std::unique_ptr<QFile> m_file;
};
