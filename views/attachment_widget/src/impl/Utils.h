#pragma once

#include "impl/AttachmentMediaType.h"

#include <QtGlobal>

class ViewContext;

namespace attachment_widget_impl {

// What the tile and its views ask about one attachment.
class Utils
{
public:
    Utils() = delete;

    // In the engine's state ReadyForDownloadFromServerToClient; an unknown attachment is
    // logged and answers false.
    static bool isUploadedToServer(qint64 attachmentId, ViewContext *viewContext);
    // A completed download task whose file is a regular file.
    static bool isDownloadedAndExists(qint64 attachmentId, ViewContext *viewContext);
    // By the extension after the last dot: the player's audio, then video containers,
    // then image types by MIME, animated when QMovie can animate the subtype.
    static AttachmentMediaType mediaType(qint64 attachmentId, ViewContext *viewContext);
    static AttachmentMediaType mediaTypeOfFileName(const QString &fileName);
};

} // namespace attachment_widget_impl
