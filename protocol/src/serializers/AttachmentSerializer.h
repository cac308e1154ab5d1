/*
 * Converts single attachments and attachment sets to byte arrays and back.
 */
#pragma once

#include "Attachment.h"
#include "AttachmentSet.h"

#include <QByteArray>

namespace client_server_protocol {

// Attachments inside message arguments.
class AttachmentSerializer
{
public:
    AttachmentSerializer() = delete;

    static QByteArray toByteArray(const Attachment &attachment);
    // The bool tells whether the read succeeded, and the target's pointer type selects between
    // this overload and the one for sets.
    static bool fromByteArray(const QByteArray &bytes, Attachment *attachment);
    static QByteArray toByteArray(const AttachmentSet &attachments);
    static bool fromByteArray(const QByteArray &bytes, AttachmentSet *attachments);
};

} // namespace client_server_protocol
