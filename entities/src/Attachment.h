/*
 * Value type for one attachment, copied freely and almost read-only: after construction only the
 * modification time has a setter. A default-built object is null and keeps zero ids, while the
 * long constructor yields a non-null one. Callers should ask isNull() before trusting the other
 * getters, since these return plain defaults on a null object. Full equality builds on the key
 * comparison and then adds the null flag and the remaining fields.
 */
#pragma once

#include "AttachmentProperties.h"
#include "AttachmentState.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

// A file attached to a text message. The default value is the null attachment.
class Attachment
{
public:
    Attachment() = default;
    Attachment(long long attachmentId, long long textMessageId, long long roomId,
               AttachmentState attachmentState, const QString &fileName, long long fileSize,
               const QByteArray &fileChecksum, const AttachmentProperties &properties,
               long long createdUtcMillis, long long lastModifiedUtcMillis);

    bool isNull() const { return m_isNull; }
    long long attachmentId() const { return m_attachmentId; }
    long long textMessageId() const { return m_textMessageId; }
    long long roomId() const { return m_roomId; }
    AttachmentState attachmentState() const { return m_attachmentState; }
    const QString &fileName() const { return m_fileName; }
    long long fileSize() const { return m_fileSize; }
    const QByteArray &fileChecksum() const { return m_fileChecksum; }
    const AttachmentProperties &properties() const { return m_properties; }
    long long createdUtcMillis() const { return m_createdUtcMillis; }
    long long lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }

    // Leaves the null flag alone: a null attachment stays null, yet stops being equal to a default
    // one once the time is non-zero.
    void setLastModifiedUtcMillis(long long lastModifiedUtcMillis) { m_lastModifiedUtcMillis = lastModifiedUtcMillis; }

    // Same attachment id, text message id and room id.
    static bool isEqualByDatabaseKeys(const Attachment &a, const Attachment &b);

    friend bool operator==(const Attachment &a, const Attachment &b)
    {
        return a.m_isNull == b.m_isNull && isEqualByDatabaseKeys(a, b)
            && a.m_attachmentState == b.m_attachmentState && a.m_fileName == b.m_fileName
            && a.m_fileSize == b.m_fileSize && a.m_fileChecksum == b.m_fileChecksum
            && a.m_properties == b.m_properties && a.m_createdUtcMillis == b.m_createdUtcMillis
            && a.m_lastModifiedUtcMillis == b.m_lastModifiedUtcMillis;
    }
    friend bool operator!=(const Attachment &a, const Attachment &b) { return !(a == b); }

    QString toString() const;

private:
    bool m_isNull = true;
    long long m_attachmentId = 0;
    long long m_textMessageId = 0;
    long long m_roomId = 0;
    // AttachmentState has no default constructor, so the defaulted constructor above needs this
    // initializer. A null attachment therefore reports an upload in progress.
    AttachmentState m_attachmentState = AttachmentState::UploadFromClientToServerInProgress;
    QString m_fileName;
    long long m_fileSize = 0;
    QByteArray m_fileChecksum;
    AttachmentProperties m_properties;
    long long m_createdUtcMillis = 0;
    long long m_lastModifiedUtcMillis = 0;
};

Q_DECLARE_METATYPE(Attachment)
