/*
 * A value type that pairs an attachment id with a display density, so one attachment asked for at
 * two densities takes two entries in a QHash.
 */
#pragma once

#include "dpi/DpiInfo.h"

#include <QString>

namespace attachment_thumbnail_cache_impl {

// One attachment at one display density.
class AttachmentThumbnailCacheItemKey
{
public:
    AttachmentThumbnailCacheItemKey() = default;
    AttachmentThumbnailCacheItemKey(qint64 attachmentId, const DpiInfo &dpiInfo)
        : m_attachmentId(attachmentId)
        , m_dpiInfo(dpiInfo)
    {
    }

    qint64 attachmentId() const { return m_attachmentId; }
    const DpiInfo &dpiInfo() const { return m_dpiInfo; }

    friend bool operator==(const AttachmentThumbnailCacheItemKey &a, const AttachmentThumbnailCacheItemKey &b)
    {
        return a.m_attachmentId == b.m_attachmentId && a.m_dpiInfo == b.m_dpiInfo;
    }
    friend bool operator!=(const AttachmentThumbnailCacheItemKey &a, const AttachmentThumbnailCacheItemKey &b)
    {
        return !(a == b);
    }

    QString toString() const;

private:
    // A default-constructed key holds -1 here.
    qint64 m_attachmentId = -1;
    DpiInfo m_dpiInfo;
};

// QHash finds this by argument-dependent lookup, so it must stay in the namespace of the key.
size_t qHash(const AttachmentThumbnailCacheItemKey &key, size_t seed = 0);

} // namespace attachment_thumbnail_cache_impl
