/*
 * Immutable apart from assignment: the values come in through the long constructor and leave
 * through getters. The default object is null, and its "no file, size 0" must not be taken for an
 * answer, so test isNull() first.
 */
#pragma once

#include <QByteArray>
#include <QString>

// The server's view of a partly uploaded attachment file.
class AttachmentFileInfo
{
public:
    AttachmentFileInfo() = default;
    AttachmentFileInfo(long long attachmentId, bool isFileExistOnServer, long long uploadedPartSize,
                       const QByteArray &uploadedPartChecksum);

    bool isNull() const { return m_isNull; }
    long long attachmentId() const { return m_attachmentId; }
    bool isFileExistOnServer() const { return m_isFileExistOnServer; }
    long long uploadedPartSize() const { return m_uploadedPartSize; }
    const QByteArray &uploadedPartChecksum() const { return m_uploadedPartChecksum; }

    // The null flag takes part, so a default object differs from one built explicitly with id 0,
    // false, size 0 and an empty checksum.
    friend bool operator==(const AttachmentFileInfo &a, const AttachmentFileInfo &b)
    {
        return a.m_isNull == b.m_isNull && a.m_attachmentId == b.m_attachmentId
            && a.m_isFileExistOnServer == b.m_isFileExistOnServer
            && a.m_uploadedPartSize == b.m_uploadedPartSize
            && a.m_uploadedPartChecksum == b.m_uploadedPartChecksum;
    }
    friend bool operator!=(const AttachmentFileInfo &a, const AttachmentFileInfo &b) { return !(a == b); }

    QString toString() const;

private:
    bool m_isNull = true;
    long long m_attachmentId = 0;
    bool m_isFileExistOnServer = false;
    long long m_uploadedPartSize = 0;
    QByteArray m_uploadedPartChecksum;
};
