/*
 * Prints a cache key and hashes it, in both cases from the same two fields that its equality
 * compares.
 */
#include "impl/AttachmentThumbnailCacheItemKey.h"

#include "prime/ToStringHelper.h"

#include <QHashFunctions>

namespace attachment_thumbnail_cache_impl {

QString AttachmentThumbnailCacheItemKey::toString() const
{
    ToStringHelper helper(QStringLiteral("AttachmentThumbnailCacheItemKey"), QString());
    helper.append(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
    helper.append(QStringLiteral("m_dpiInfo"), m_dpiInfo.toString());
    return helper.toString();
}

size_t qHash(const AttachmentThumbnailCacheItemKey &key, size_t seed)
{
    // Equal keys must give equal hashes, so a field hashed here has to be compared in operator==
    // as well.
    return qHashMulti(seed, key.attachmentId(), key.dpiInfo());
}

} // namespace attachment_thumbnail_cache_impl
