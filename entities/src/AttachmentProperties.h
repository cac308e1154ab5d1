#pragma once

#include <QByteArray>
#include <QString>

// The property bag of an attachment, kept as an ArgMap blob.
class AttachmentProperties
{
public:
    AttachmentProperties() = default;
    explicit AttachmentProperties(bool hasThumbnail) : m_hasThumbnail(hasThumbnail) {}

    bool hasThumbnail() const { return m_hasThumbnail; }

    friend bool operator==(const AttachmentProperties &a, const AttachmentProperties &b)
    {
        return a.m_hasThumbnail == b.m_hasThumbnail;
    }
    friend bool operator!=(const AttachmentProperties &a, const AttachmentProperties &b) { return !(a == b); }

    QString toString() const;

    QByteArray toByteArray() const;
    // The defaults, silently, when the bytes are no ArgMap.
    static AttachmentProperties fromByteArray(const QByteArray &serializedForm);

private:
    bool m_hasThumbnail = false;
};
