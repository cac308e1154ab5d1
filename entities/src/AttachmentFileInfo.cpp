/*
 * Builds non-null file infos and formats them as text by hand, with a short form for null.
 */
#include "AttachmentFileInfo.h"

AttachmentFileInfo::AttachmentFileInfo(long long attachmentId, bool isFileExistOnServer,
                                       long long uploadedPartSize, const QByteArray &uploadedPartChecksum)
    : m_isNull(false)
    , m_attachmentId(attachmentId)
    , m_isFileExistOnServer(isFileExistOnServer)
    , m_uploadedPartSize(uploadedPartSize)
    , m_uploadedPartChecksum(uploadedPartChecksum)
{
}

QString AttachmentFileInfo::toString() const
{
    // A null object has only default fields, so they are left out. Otherwise id 7, no file, size 3
    // and checksum bytes 0A FF end in "m_uploadedPartSize=3, m_uploadedPartChecksum=0aff]".
    if (m_isNull)
        return QStringLiteral("AttachmentFileInfo[Null]");
    return QStringLiteral("AttachmentFileInfo[m_attachmentId=") + QString::number(m_attachmentId)
        + QStringLiteral(", m_isFileExistOnServer=")
        + (m_isFileExistOnServer ? QStringLiteral("true") : QStringLiteral("false"))
        + QStringLiteral(", m_uploadedPartSize=") + QString::number(m_uploadedPartSize)
        + QStringLiteral(", m_uploadedPartChecksum=") + QString::fromLatin1(m_uploadedPartChecksum.toHex())
        + QLatin1Char(']');
}
