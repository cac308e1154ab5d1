/*
 * Fills, compares and prints attachments. The long constructor turns the null flag off whatever
 * its arguments are and checks none of them, so an attachment built with zero ids is still
 * non-null. Identity is a matter of the three ids, while the debug text covers every field.
 */
#include "Attachment.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

Attachment::Attachment(long long attachmentId, long long textMessageId, long long roomId,
                       AttachmentState attachmentState, const QString &fileName, long long fileSize,
                       const QByteArray &fileChecksum, const AttachmentProperties &properties,
                       long long createdUtcMillis, long long lastModifiedUtcMillis)
    : m_isNull(false)
    , m_attachmentId(attachmentId)
    , m_textMessageId(textMessageId)
    , m_roomId(roomId)
    , m_attachmentState(attachmentState)
    , m_fileName(fileName)
    , m_fileSize(fileSize)
    , m_fileChecksum(fileChecksum)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{
}

// Compares identity, not content: two copies with ids 5, 9 and 2 match even if their state or
// modification time differs. The null flag is ignored too, so two null attachments match because
// all their ids are 0.
bool Attachment::isEqualByDatabaseKeys(const Attachment &a, const Attachment &b)
{
    return a.m_attachmentId == b.m_attachmentId && a.m_textMessageId == b.m_textMessageId
        && a.m_roomId == b.m_roomId;
}

QString Attachment::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_isNull"), m_isNull);
    helper.append(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
    helper.append(QStringLiteral("m_textMessageId"), QString::number(m_textMessageId));
    helper.append(QStringLiteral("m_roomId"), QString::number(m_roomId));
    helper.append(QStringLiteral("m_attachmentState.name()"), m_attachmentState.name());
    helper.append(QStringLiteral("m_fileName"), m_fileName);
    helper.append(QStringLiteral("m_fileSize"), QString::number(m_fileSize));
    // The checksum is raw bytes, so it is printed as hex; hex digits are plain ASCII, which makes
    // the Latin-1 conversion lossless.
    helper.append(QStringLiteral("QString(m_fileChecksum.toHex())"), QString::fromLatin1(m_fileChecksum.toHex()));
    helper.append(QStringLiteral("m_properties.toString()"), m_properties.toString());
    helper.append(QStringLiteral("m_createdUtcMillis"), QString::number(m_createdUtcMillis));
    helper.append(QStringLiteral("m_lastModifiedUtcMillis"), QString::number(m_lastModifiedUtcMillis));
    return helper.toString();
}
