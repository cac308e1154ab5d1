#pragma once

#include "DownloadedFileBase.h"

#include <QFile>

#include <memory>

// A download into a local file path: the partial file sits next to the target and is
// renamed over it, in one step, when complete.
class DefaultDownloadedFile : public DownloadedFileBase
{
public:
    DefaultDownloadedFile(const Attachment &attachment, const QString &filePathName, QObject *parent);
    ~DefaultDownloadedFile() override;

    // The target's path with ".part" and 16 hexadecimal digits derived from the attachment id.
    QString partiallyDownloadedFilePathName() const;
    // SHA-1 of the value's 8 little-endian bytes.
    static QByteArray sha1Hash(qint64 value);

protected:
    bool ensureFileOpen() override;
    qint64 write(const char *data, qint64 size) override;
    bool finalizeDownload() override;
    bool doRemoveFromDisk() override;
    QByteArray sha1OfWrittenBytes() override;

private:
    std::unique_ptr<QFile> m_file;
};
