#pragma once

#include <QString>

class Attachment;
class ViewContext;

// Where a download of an attachment is written: pictures, sound and films into the
// profile's media cache beside its database, every other file into the download folder
// of the profile's folders configuration. The attachment's name comes from another user,
// so only its cleaned base name is used; a name already taken gets a number.
class AttachmentDownloadLocator
{
public:
    AttachmentDownloadLocator() = delete;

    // Empty, logged, when the attachment is unknown.
    static QString availableAttachmentFilePathName(qint64 attachmentId, ViewContext *viewContext);
    // The MIME type by the name's extension is an image, audio or video type.
    static bool isMediaFileType(const Attachment &attachment);
    static QString inDownloadsDir(ViewContext *viewContext);
    // "mediacache/xx/yy" beside the database file, the four hex digits from a hash of the id.
    static QString inMediaCacheDir(qint64 attachmentId, ViewContext *viewContext);
    // The path when nothing is there, else the first free "name(n).rest" variant.
    static QString incrementFileNumberIfFileExists(const QString &filePathName);
};
