#pragma once

#include "Attachment.h"
#include "EntitySet.h"

#include "prime/FlatSet.h"

#include <QList>

template <>
struct EntityPrimaryKey<Attachment>
{
    static long long of(const Attachment &attachment) { return attachment.attachmentId(); }
};

// Attachments ascending by attachment id, one per id.
class AttachmentSet : public EntitySet<Attachment>
{
public:
    AttachmentSet() = default;
    explicit AttachmentSet(const QList<Attachment> &attachments) : EntitySet<Attachment>(attachments) {}

    using EntitySet<Attachment>::insert;
    // Inserts every attachment of the other set; its entries win over same ids here.
    void insert(const AttachmentSet &other)
    {
        for (const Attachment &attachment : other)
            insert(attachment);
    }

    Attachment findByAttachmentId(long long attachmentId) const { return findByPrimaryKey(attachmentId); }
    FlatSet<long long> attachmentIds() const { return primaryKeys(); }
    const QList<Attachment> &attachments() const { return m_entities; }
};
