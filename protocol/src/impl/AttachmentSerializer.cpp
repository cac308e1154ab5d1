/*
 * Converts attachments, single or in sets, to and from ArgList bytes. A single attachment is ten
 * elements in a fixed order, and a set is a list of such encodings, one per member. Reading goes
 * through the shared codecs, which log a failure and leave the target unchanged.
 */
#include "serializers/AttachmentSerializer.h"

#include "impl/EntityListCodec.h"

namespace client_server_protocol {

QByteArray AttachmentSerializer::toByteArray(const Attachment &attachment)
{
    // Empty bytes stand for the null attachment, and readEntity turns them back into one.
    if (attachment.isNull())
        return QByteArray();
    ArgList args;
    args.appendInt64(attachment.attachmentId());
    args.appendInt64(attachment.textMessageId());
    args.appendInt64(attachment.roomId());
    args.appendInt8(static_cast<signed char>(attachment.attachmentState().value()));
    args.appendString(attachment.fileName());
    args.appendInt64(attachment.fileSize());
    args.appendByteArray(attachment.fileChecksum());
    args.appendByteArray(attachment.properties().toByteArray());
    args.appendInt64(attachment.createdUtcMillis());
    args.appendInt64(attachment.lastModifiedUtcMillis());
    return args.data();
}

bool AttachmentSerializer::fromByteArray(const QByteArray &bytes, Attachment *attachment)
{
    // The lambda's parameter types choose how each element is read, so their order and widths must
    // match toByteArray: qint8 for the state, for instance, because it was written with
    // appendInt8.
    return client_server_protocol_impl::readEntity(
        bytes, attachment,
        [](qint64 attachmentId, qint64 textMessageId, qint64 roomId, qint8 attachmentState, const QString &fileName,
           qint64 fileSize, const QByteArray &fileChecksum, const QByteArray &properties, qint64 createdUtcMillis,
           qint64 lastModifiedUtcMillis) {
            return Attachment(attachmentId, textMessageId, roomId, AttachmentState::fromInt(attachmentState),
                              fileName, fileSize, fileChecksum, AttachmentProperties::fromByteArray(properties),
                              createdUtcMillis, lastModifiedUtcMillis);
        });
}

QByteArray AttachmentSerializer::toByteArray(const AttachmentSet &attachments)
{
    return client_server_protocol_impl::writeEntityList<AttachmentSerializer>(attachments);
}

bool AttachmentSerializer::fromByteArray(const QByteArray &bytes, AttachmentSet *attachments)
{
    return client_server_protocol_impl::readEntityList<AttachmentSerializer, Attachment>(bytes, attachments);
}

} // namespace client_server_protocol
