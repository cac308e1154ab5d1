#pragma once

#include "Attachment.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// Where the bytes of one attachment download go: chunks accepted strictly in order and
// within the attachment's size, written to a partial file that replaces the target when
// the last byte is written. A downloader moves it to a thread of its own and asks for the
// file work there, through the ...AndReport operations, whose answers come as signals.
class DownloadedFileBase : public QObject
{
    Q_OBJECT

public:
    static DownloadedFileBase *create(const Attachment &attachment, const QString &filePathName, QObject *parent);
    // Content URLs of a mobile platform; never on this one.
    static bool isAndroidContentUrl(const QString &filePathName);

    const Attachment &attachment() const { return m_attachment; }
    const QString &filePathName() const { return m_filePathName; }
    qint64 bytesWritten() const { return m_bytesWritten; }
    const QString &errorString() const { return m_errorString; }

    // False, with the count unchanged, on any failure (logged).
    bool append(qint64 offset, const QByteArray &data);
    bool isDownloadCompleted() const { return m_bytesWritten == m_attachment.fileSize(); }
    // Turns the complete bytes into the target file; false (logged) leaves them in place.
    bool finalize();
    void removeFromDisk();

    // append and finalize, answered by appendReported and finalizeReported.
    void appendAndReport(qint64 offset, const QByteArray &data);
    void finalizeAndReport();

signals:
    // An append of the data at offset is over: the bytes now written, whether it succeeded
    // and whether the download is now complete (and finalised, when it succeeded).
    void appendReported(qint64 offset, qint64 bytesWritten, bool isAppended, bool isCompleted);
    void finalizeReported(bool isFinalized);

protected:
    DownloadedFileBase(const Attachment &attachment, const QString &filePathName, QObject *parent);

    virtual bool ensureFileOpen() = 0;
    virtual qint64 write(const char *data, qint64 size) = 0;
    virtual bool finalizeDownload() = 0;
    virtual bool doRemoveFromDisk() = 0;

    void setBytesWritten(qint64 bytesWritten) { m_bytesWritten = bytesWritten; }
    void setErrorString(const QString &errorString) { m_errorString = errorString; }

private:
    Attachment m_attachment;
    QString m_filePathName;
    qint64 m_bytesWritten = 0;
    QString m_errorString;
};
