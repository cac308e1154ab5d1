#include "impl/AttachmentSerializer.h"

#include "impl/EntityListCodec.h"

namespace client_server_protocol {

QByteArray AttachmentSerializer::toByteArray(const Attachment &attachment)
{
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
    if (bytes.isEmpty()) {
        *attachment = Attachment();
        return true;
    }
    ArgReader it(bytes);
    if (it.hasError()) {
        qCritical() << it.errorText();
        return false;
    }
    const qint64 attachmentId = it.nextInt64();
    const qint64 textMessageId = it.nextInt64();
    const qint64 roomId = it.nextInt64();
    const signed char attachmentState = it.nextInt8();
    const QString fileName = it.nextString();
    const qint64 fileSize = it.nextInt64();
    const QByteArray fileChecksum = it.nextByteArray();
    const QByteArray properties = it.nextByteArray();
    const qint64 createdUtcMillis = it.nextInt64();
    const qint64 lastModifiedUtcMillis = it.nextInt64();
    if (it.hasError()) {
        qCritical() << it.errorText();
        return false;
    }
    *attachment = Attachment(attachmentId, textMessageId, roomId, AttachmentState::fromInt(attachmentState), fileName,
                             fileSize, fileChecksum, AttachmentProperties::fromByteArray(properties), createdUtcMillis,
                             lastModifiedUtcMillis);
    return true;
}

QByteArray AttachmentSerializer::toByteArray(const AttachmentSet &attachments)
{
    return client_server_protocol_impl::writeEntityList(attachments,
                                                        [](const Attachment &a) { return toByteArray(a); });
}

bool AttachmentSerializer::fromByteArray(const QByteArray &bytes, AttachmentSet *attachments)
{
    QList<Attachment> list;
    const auto readOne = [](const QByteArray &b, Attachment *a) { return fromByteArray(b, a); };
    if (!client_server_protocol_impl::readEntityList<Attachment>(bytes, &list, readOne))
        return false;
    *attachments = AttachmentSet(list);
    return true;
}

} // namespace client_server_protocol
