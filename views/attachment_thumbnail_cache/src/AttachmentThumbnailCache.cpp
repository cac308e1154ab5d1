/*
 * Finds or creates the one cache of a view context. It is kept as a named direct child, so the
 * context owns it and later calls find it again.
 */
#include "AttachmentThumbnailCache.h"

#include "ViewContext.h"
#include "impl/AttachmentThumbnailCacheImpl.h"
#include "prime/StringUtil.h"

namespace {

const QString &instanceName()
{
    static const QString name = StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("static AttachmentThumbnailCache* AttachmentThumbnailCache::instance(ViewContext*)"));
    return name;
}

} // namespace

AttachmentThumbnailCache::AttachmentThumbnailCache(QObject *parent)
    : QObject(parent)
{
}

AttachmentThumbnailCache *AttachmentThumbnailCache::instance(ViewContext *viewContext)
{
    if (auto *found = viewContext->findChild<AttachmentThumbnailCache *>(instanceName(), Qt::FindDirectChildrenOnly))
        return found;
    auto *created = new attachment_thumbnail_cache_impl::AttachmentThumbnailCacheImpl(viewContext);
    // Without this name the next lookup would miss the object and create a second cache.
    created->setObjectName(instanceName());
    return created;
}
